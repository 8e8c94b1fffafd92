/*
 * Checks how a paragraph gets its tab stops and tab counts, and when a span is cut or marked at a
 * wide gap. Most tests build lines of 5 pt glyphs, pass the paragraph through parse to
 * TextParser::parse_tab_stop, and read the stops, counts and pieces back from the same object;
 * others call the boundary helpers directly. The output type changes the outcome: in the HTML
 * cases preset stops stay and new ones join them, while in the DOCX cases the preset stops are
 * dropped and the set is built anew.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "analysis/paragraphs/paragraph_builders.h"
#include "analysis/paragraphs/tab_boundaries.h"
#include "analysis/paragraphs/tab_span_split.h"
#include "analysis/paragraphs/text_parser.h"

namespace morvent::core::tab_stops_cases {
namespace {

using nimbel::common::ConvertType;
using nimbel::common::ObjectType;
using nimbel::common::Rect;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;
using testing::line_of;
using testing::ocr_span;
using testing::paragraph_of;
using testing::span_texts;
using testing::text_span;

const Rect kContainer{0, 0, 600, 800};

// A 10 pt span of the text with 5 pt glyphs from left.
TextSpan word(const std::u32string& text, float left) { return text_span(text, left, 0, 10, 5); }

// Edits the text in place. The container and the fifth argument are fixed, so a test varies just
// the output type, the pen predictor and whether spans may be split.
void parse(TextObject& text, ConvertType type, const DocxTabAdvancePredictor* predictor = nullptr,
           bool split = false) {
  TextParser::parse_tab_stop(kContainer, type, &text, predictor, true, split);
}

// Counting tabs between stops 72, 144 and 216: from the stop before the previous span's end to
// the first stop at or after the span.
TEST(TabStopsTest, TabCountsStepOverTheStopsBetweenTheSpans) {
  // From 80 the stop before is 72, so 144 and 216 are stepped over and the count is 2. From 150
  // the stop before is 144, which leaves 1. From 10 there is no earlier stop, so counting starts
  // at 72; the last case starts and ends on 72 and still counts 1.
  const struct Case {
    const char* name;
    float previous_right;
    float left;
    int count;
  } cases[] = {
      {"80 to 216", 80, 216, 2},
      {"150 to 216", 150, 216, 1},
      {"10 to 144 starts at the first stop", 10, 144, 1},
      {"10 to 72", 10, 72, 1},
  };
  for (const Case& c : cases) {
    // The first word is one 5 pt glyph, so starting it 5 pt earlier makes it end exactly at
    // previous_right, for example 75..80.
    TextObject text = paragraph_of({line_of({word(U"a", c.previous_right - 5), word(U"b", c.left)})});
    text.tab_stops = {72, 144, 216};
    parse(text, ConvertType::kHtml);
    EXPECT_EQ(text.lines[0].spans[1].tab_count, c.count) << c.name;
    // The right spans start on stops that already exist, so the set must not grow.
    EXPECT_EQ(text.tab_stops, (std::set<float>{72, 144, 216})) << c.name;
  }
}

TEST(TabStopsTest, WideJumpGivesAStopAtTheRightSpan) {
  // "ab" ends at 60 and "cd" starts at 90.4, a jump of 30.4 pt. The new stop is rounded to a whole
  // point, 90.
  TextObject text = paragraph_of({line_of({word(U"ab", 50), word(U"cd", 90.4f)})});
  parse(text, ConvertType::kHtml);
  EXPECT_EQ(text.tab_stops, (std::set<float>{90}));
  EXPECT_EQ(text.lines[0].spans[1].tab_count, 1);
}

TEST(TabStopsTest, TabGapNeedsBothDistancesAndNoSpaceAtTheBoundary) {
  // The extra space ends at 15, so the cases that use this span put "cd" at 45 to keep the gap at
  // 30 pt, as in the first case.
  TextSpan with_space = word(U"ab ", 0);
  TextSpan generated_space = with_space;
  generated_space.chars.back().generated = true;
  // In the 1.2 em case "ab" ends at 10 and "cd" starts at 22. The gap of 12 equals 1.2 times the
  // 10 pt em, and an equal distance does not count as a tab gap.
  const struct Case {
    const char* name;
    TextSpan a;
    TextSpan b;
    bool authored;
    bool gap;
  } cases[] = {
      {"30 pt apart", word(U"ab", 0), word(U"cd", 40), false, true},
      {"boxes exactly 1.2 em apart", word(U"ab", 0), word(U"cd", 22), false, false},
      {"left span ends with a source space", with_space, word(U"cd", 45), true, false},
      {"right span starts with a source space", word(U"ab", 0), word(U" cd", 40), true, false},
      {"generated space still ends the left span", generated_space, word(U"cd", 45), false, false},
  };
  for (const Case& c : cases) {
    // The two answers are checked apart because neither follows from the other: a generated space
    // is not authored layout, yet it still rules out a tab gap.
    EXPECT_EQ(span_boundary_has_authored_layout_space(c.a, c.b), c.authored) << c.name;
    EXPECT_EQ(span_boundary_is_tab_gap(c.a, c.b), c.gap) << c.name;
  }
}

TEST(TabStopsTest, EmFallsBackToTheGlyphHeights) {
  TextSpan a = word(U"ab", 0);
  TextSpan b = text_span(U"cd", 40, 0, 14, 5);
  // With sizes 10 and 14 the larger one is the em.
  EXPECT_EQ(docx_tab_boundary_em(a, b), 14.0f);
  // Zero and negative sizes are both unusable, so the glyph boxes, 10 and 14 high, have to supply
  // the same 14.
  a.style.font_size = 0;
  b.style.font_size = -1;
  EXPECT_EQ(docx_tab_boundary_em(a, b), 14.0f);
}

TEST(TabStopsTest, StopsKeepTwoPointsApartAndStartAtOnePoint) {
  // 101.4 and 98.6 lie within 2 pt of the stop at 100 and add nothing, while 103 is 3 pt away and
  // is kept. 0.4 rounds to 0, below the lowest stop of 1.
  const struct Case {
    const char* name;
    float x;
    std::set<float> stops;
  } cases[] = {
      {"within 2 pt above", 101.4f, {100}},
      {"within 2 pt below", 98.6f, {100}},
      {"rounds below 1", 0.4f, {100}},
      {"far enough", 103.0f, {100, 103}},
      {"half rounds away from zero", 50.5f, {51, 100}},
  };
  for (const Case& c : cases) {
    std::set<float> stops{100};
    add_tab_stop(stops, c.x);
    EXPECT_EQ(stops, c.stops) << c.name;
  }
}

TEST(TabStopsTest, DocxTabCharGivesAStopInTwipsAtItsAnchor) {
  const struct Case {
    const char* name;
    float anchor;
    std::set<float> stops;
  } cases[] = {
      {"72.03 pt", 72.03f, {72.05f}},
      {"at the container edge", 0.0f, {}},
  };
  for (const Case& c : cases) {
    TextSpan span = word(U"ab\tcd", 60);
    // Character 3 is "c", the first one after the tab, and its origin is the tab's anchor. A twip
    // is 1/20 pt: 72.03 * 20 = 1440.6 rounds to 1441, and 1441 / 20 gives the stop 72.05.
    span.chars[3].origin.x = c.anchor;
    TextObject text = paragraph_of({line_of({span})});
    text.tab_stops = {300};
    parse(text, ConvertType::kDocx);
    EXPECT_EQ(text.tab_stops, c.stops) << c.name;
    // The tab still counts when its anchor lies at the container edge and yields no stop.
    EXPECT_EQ(text.lines[0].spans[0].tab_count, 1) << c.name;
  }
}

TEST(TabStopsTest, DocxSingleLineSpanIsCutAtAnInternalJump) {
  // One span holds "ab" at 10..20 and "cd" with two trailing spaces at 60..80, so the 40 pt jump
  // lies inside the span and not between two spans.
  TextSpan jump = word(U"ab", 10);
  const TextSpan after = word(U"cd  ", 60);
  jump.chars.insert(jump.chars.end(), after.chars.begin(), after.chars.end());
  // Inserting characters does not widen the span's box, so its right edge is moved to 80 by hand.
  jump.rect.right = after.rect.right;
  TextObject text = paragraph_of({line_of({jump})});
  parse(text, ConvertType::kDocx, nullptr, true);
  ASSERT_EQ(span_texts(text.lines[0]), (std::vector<std::u32string>{U"ab", U"cd"}));
  EXPECT_FALSE(text.lines[0].spans[0].is_split_piece);
  EXPECT_TRUE(text.lines[0].spans[1].is_split_piece);
  EXPECT_EQ(text.lines[0].spans[1].tab_count, 1);
  // The trailing spaces are gone from the last piece, so the line now ends at 70 instead of 80.
  EXPECT_EQ(text.lines[0].rect, (Rect{10, 0, 70, 10}));
  EXPECT_EQ(text.tab_stops, (std::set<float>{60}));
}

TEST(TabStopsTest, SpansThatAreNeverCut) {
  // Appends "cd" at 60 to a head that starts at 10. The variants share this jump, so what keeps
  // them whole is the space, the font, the superscript or the short length.
  const auto jump_span = [](const std::u32string& head) {
    TextSpan s = word(head, 10);
    const TextSpan tail = word(U"cd", 60);
    s.chars.insert(s.chars.end(), tail.chars.begin(), tail.chars.end());
    s.rect.right = tail.rect.right;
    return s;
  };
  TextSpan spaced = jump_span(U"ab ");
  TextSpan wingdings = jump_span(U"ab");
  wingdings.style.font_family = "Wingdings";
  TextSpan superscript = jump_span(U"ab");
  superscript.style.superscript = true;
  TextSpan three = jump_span(U"a");
  const struct Case {
    const char* name;
    TextSpan span;
  } cases[] = {{"space before the jump", spaced},
               {"Wingdings", wingdings},
               {"superscript", superscript},
               {"three chars", three}};
  for (const Case& c : cases) {
    TextObject text = paragraph_of({line_of({c.span})});
    parse(text, ConvertType::kDocx, nullptr, true);
    EXPECT_EQ(text.lines[0].spans.size(), 1u) << c.name;
  }
  // An empty result from the splitter means that there is nothing to cut.
  EXPECT_TRUE(split_span_on_internal_tab_gaps(spaced).empty());
}

TEST(TabStopsTest, CodeLinesCountStopsFromTheObjectsLeftEdge) {
  // Both indents lie 24 pt from the object's own left edge (24 - 0 and 44 - 20), so both count 2
  // tabs. The stop itself is stored at the position in the container, 24 or 44.
  const struct Case {
    const char* name;
    float object_left;
    float indent_left;
    std::set<float> preset;
    std::set<float> stops;
    int count;
  } cases[] = {
      {"indent at 24 over stops 12 and 24", 0, 24, {12}, {12, 24}, 2},
      {"object 20 pt right of the container", 20, 44, {12, 24, 40}, {12, 24, 40, 44}, 2},
  };
  for (const Case& c : cases) {
    TextObject text =
        paragraph_of({line_of({word(U"int", c.object_left)}), line_of({text_span(U"x", c.indent_left, 12, 10, 5)})});
    text.type = ObjectType::kCode;
    text.tab_stops = c.preset;
    parse(text, ConvertType::kHtml);
    EXPECT_EQ(text.tab_stops, c.stops) << c.name;
    EXPECT_EQ(text.lines[1].spans[0].tab_count, c.count) << c.name;
  }
}

TEST(TabStopsTest, SpansAtTheContainerEdgeGetNoGeometricStops) {
  TextObject text = paragraph_of({line_of({word(U"ab", 0.4f)})});
  text.tab_stops = {100};
  // Copied before the first call, because parse edits the paragraph it is given.
  TextObject docx = text;
  parse(text, ConvertType::kHtml);
  // 0.4 pt from the edge is too close for a stop: HTML keeps its preset 100 and adds nothing, and
  // DOCX drops the preset and ends up empty.
  EXPECT_EQ(text.tab_stops, (std::set<float>{100}));
  parse(docx, ConvertType::kDocx);
  EXPECT_TRUE(docx.tab_stops.empty());
}

// OCR spans of one line whose gap is no tab boundary: the predictor's pen decides.
TEST(TabStopsTest, PredictedPenMarksOcrSpansBeyondIt) {
  const struct Case {
    const char* name;
    float space_advance;
    bool tab;
  } cases[] = {
      {"space reaches the next word", 8, false},
      {"word lies beyond the pen", 2, true},
      {"unusable prediction stops tracking", -1, false},
  };
  for (const Case& c : cases) {
    // The space span between the words keeps the gap from being a tab boundary, so a mark on "cd"
    // at 20 can come from the predicted pen alone.
    TextObject text = paragraph_of({line_of({ocr_span(U"ab", 0), ocr_span(U" ", 10), ocr_span(U"cd", 20)})});
    text.horizontal_alignment = nimbel::common::AlignmentType::kLeft;
    // The same advance is returned whatever span is asked about. With 8 the word at 20 counts as
    // reached, with 2 it lies beyond the pen and is marked, and a negative advance leaves it
    // unmarked.
    const DocxTabAdvancePredictor predictor{[&c](const TextSpan&) { return c.space_advance; }};
    parse(text, ConvertType::kDocx, &predictor);
    EXPECT_EQ(text.lines[0].spans[2].is_split_piece, c.tab) << c.name;
    EXPECT_EQ(text.lines[0].spans[2].tab_count, c.tab ? 1 : 0) << c.name;
  }
}

// A table column tab marked before the paragraph layout: neither cleared with the OCR tab
// marks nor doubled by a tab boundary or the pen, and its column gets a stop.
TEST(TabStopsTest, DocxColumnTabIsKeptOnceWithAStopAtItsColumn) {
  // Either case would earn a tab without the mark: the first has a 30 pt gap on one source line,
  // the second a pen advance of 2 as in the pen test above. A count of 1 shows that the two are
  // not added up.
  const struct Case {
    const char* name;
    std::vector<TextSpan> spans;  // the last one is marked
    bool predictor;
    float stop;
  } cases[] = {
      {"tab boundary on one source line", {ocr_span(U"ab", 0), ocr_span(U"cd", 40)}, false, 40},
      {"beyond the predicted pen", {ocr_span(U"ab", 0), ocr_span(U" ", 10), ocr_span(U"cd", 20)}, true, 20},
  };
  for (const Case& c : cases) {
    std::vector<TextSpan> spans = c.spans;
    // The mark is set before parse runs, as the column tab must already be in place when the
    // paragraph is laid out.
    spans.back().leading_tab = 1;
    spans.back().leading_tab_count = 1;
    TextObject text = paragraph_of({line_of(spans)});
    text.horizontal_alignment = nimbel::common::AlignmentType::kLeft;
    const DocxTabAdvancePredictor predictor{[](const TextSpan&) { return 2.0f; }};
    parse(text, ConvertType::kDocx, c.predictor ? &predictor : nullptr, true);
    const TextSpan& tabbed = text.lines[0].spans.back();
    EXPECT_EQ(tabbed.leading_tab, 1) << c.name;
    EXPECT_EQ(tabbed.tabs_before(), 1) << c.name;
    EXPECT_EQ(text.tab_stops, (std::set<float>{c.stop})) << c.name;
  }
}

// Pieces of a column-tab span cut at its spaces: the tab stays before the first piece only.
TEST(TabStopsTest, DocxColumnTabStaysOnTheFirstPieceOfACutSpan) {
  TextSpan right = ocr_span(U"cd ef", 40);
  right.leading_tab = 1;
  right.leading_tab_count = 1;
  TextObject text = paragraph_of({line_of({ocr_span(U"ab", 0), right})});
  parse(text, ConvertType::kDocx, nullptr, true);
  const auto& spans = text.lines[0].spans;
  // The single space becomes a piece of its own, which gives four spans; the assertion also guards
  // the indices 1 to 3 used below.
  ASSERT_EQ(span_texts(text.lines[0]), (std::vector<std::u32string>{U"ab", U"cd", U" ", U"ef"}));
  EXPECT_EQ(spans[1].leading_tab, 1);
  for (std::size_t i : {0u, 2u, 3u}) EXPECT_FALSE(spans[i].has_leading_tab()) << i;
}

TEST(TabStopsTest, OcrTabBoundaryNeedsOneSourceLineAndNoPaintInTheGap) {
  const struct Case {
    const char* name;
    uintptr_t right_key;
    bool intruder;
    bool tab;
  } cases[] = {
      {"same source line", 1, false, true},
      {"glyph of another span in the gap", 1, true, false},
      {"no source line key", 0, false, false},
  };
  for (const Case& c : cases) {
    // "ab" ends at 10 and "cd" starts at 40, and both have line key 1 unless the case sets
    // another. The intruder "x" at 20..25 stands in the middle of that gap.
    std::vector<TextSpan> spans{ocr_span(U"ab", 0), ocr_span(U"cd", 40, c.right_key)};
    if (c.right_key == 0) spans[1].is_ocr = true;
    if (c.intruder) spans.push_back(ocr_span(U"x", 20));
    const auto line = line_of(spans);
    EXPECT_EQ(is_docx_tab_boundary(line, line.spans[0], line.spans[1], true), c.tab) << c.name;
  }
  // The same pair of OCR spans is refused when the last argument is false. The call after it pairs
  // an OCR span with one that is not OCR.
  EXPECT_FALSE(is_docx_tab_boundary({}, ocr_span(U"ab", 0), ocr_span(U"cd", 40), false));
  EXPECT_FALSE(is_docx_tab_boundary({}, ocr_span(U"ab", 0), word(U"cd", 40), true));
}

}  // namespace
}  // namespace morvent::core::tab_stops_cases

namespace morvent::core::tab_stops_cases {
namespace {

// After object merges the DOCX stops are laid out again from the merged lines: the stale stop
// goes, the tab's anchor gives the stop, and a null text is left alone.
TEST(TabStopsTest, AfterObjectMergesTheDocxStopsComeFromTheMergedLines) {
  TextSpan first = text_span(U"ab\tcd", 60, 0, 10, 5);
  first.chars[3].origin.x = 72.03f;
  // Both lines start at 60, but the result holds no stop there: it comes from the tab's anchor,
  // 72.03 rounded to whole twips.
  TextObject merged = paragraph_of({line_of({first}), line_of({text_span(U"ef", 60, 20, 10, 5)})});
  merged.tab_stops = {300};
  TextParser::process_docx_tab_stops_after_object_merges(kContainer, &merged, nullptr, false, true);
  EXPECT_EQ(merged.tab_stops, (std::set<float>{72.05f}));
  EXPECT_EQ(merged.lines[0].spans[0].tab_count, 1);
  TextParser::process_docx_tab_stops_after_object_merges(kContainer, nullptr, nullptr, false, true);
}

}  // namespace
}  // namespace morvent::core::tab_stops_cases
