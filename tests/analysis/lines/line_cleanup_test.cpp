/*
 * Runs small hand-built lines through the line clean-up and checks the spans, glyphs, text and
 * boxes that remain, then checks on its own the rule that decides whether a line's end needs a
 * space. The clean-up edits the list in place and can merge or split spans and drop glyphs or
 * whole lines, so a line's place in the list matters as well as its contents. Each table row
 * changes one property against a common setup, which shows where that property tips the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/lines/line_cleanup.h"
#include "analysis/lines/line_builders.h"
#include "analysis/lines/line_end_space.h"

namespace morvent::utils {
namespace {

using morvent::testing::formula;
using morvent::testing::line;
using morvent::testing::text_span;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

// Takes the list by value and returns the edited copy, so a test can build its lines inside the
// call. The fixed false lets the clean-up split off subscripts; a test that needs them left in
// place calls the clean-up directly.
std::vector<TextLine> clean(std::vector<TextLine> lines, bool merge_spans = true) {
  LineCleanup::clean_up_textline(lines, false, merge_spans);
  return lines;
}

TEST(TextLineCleanUpTest, SuperscriptMarking) {
  // A 10 pt word on 10..20 and a small mark whose box centre is 12: the line box 10..20 has
  // its centre at 15, and 12 < 15 - 10 / 5.
  struct Case {
    const char* name;
    char32_t mark;
    float size;
    bool superscript;
    // A marked span takes the 10 pt size of the word beside it, and an unmarked one keeps its own.
    // The size limits depend on the character: a circled number passes at 11.4 pt but not at 12, a
    // letter passes at 6 pt but not at 3.9.
    float size_after;
  } cases[] = {
      {"circled number smaller", U'\u2460', 9, true, 10},
      {"circled number a little larger", U'\u2460', 11.4f, true, 10},
      {"circled number too large", U'\u2460', 12, false, 12},
      {"letter smaller", U'x', 6, true, 10},
      {"letter too small", U'x', 3.9f, false, 3.9f},
      {"closing quote", U'\u2019', 6, false, 6},
  };
  for (const Case& c : cases) {
    TextSpan mark = text_span(std::u32string(1, c.mark), 30, 10, 4, 4);
    // Only the font size changes here. The glyph box stays 4 pt high on 10..14, so the height
    // condition holds in every case and the character and size alone decide.
    mark.style.font_size = c.size;
    const auto lines = clean({line({text_span(U"abc", 0, 10, 10, 10), mark}, {0, 10, 34, 20})});
    ASSERT_EQ(lines.size(), 1u) << c.name;
    ASSERT_EQ(lines[0].spans.size(), 2u) << c.name;
    EXPECT_EQ(lines[0].spans[1].style.superscript, c.superscript) << c.name;
    EXPECT_EQ(lines[0].spans[1].style.font_size, c.size_after) << c.name;
  }
}

TEST(TextLineCleanUpTest, NeighbouringSpansOfOneStyleMerge) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*change)(TextSpan&);
    bool merge_spans;
    std::size_t spans;
  } cases[] = {
      {"3 pt apart", [](TextSpan&) {}, true, 1},
      {"merging off", [](TextSpan&) {}, false, 2},
      {"tab flag", [](TextSpan& s) { s.is_split_piece = true; }, true, 2},
      {"tab count", [](TextSpan& s) { s.tab_count = 1; }, true, 2},
      {"ocr", [](TextSpan& s) { s.is_ocr = true; }, true, 2},
      {"other style", [](TextSpan& s) { s.style.bold = true; }, true, 2},
      {"a font size away",  // starts at 40, the first span's right edge plus its size
       [](TextSpan& s) {
         // Only the glyph boxes move, from 33 to 40, while the span's rect still starts at 33. The
         // case therefore depends on the distance being taken from the glyphs.
         for (auto& c : s.chars) {
           c.box.left += 7;
           c.box.right += 7;
         }
       },
       true, 2},
  };
  for (const Case& c : cases) {
    // The first span ends at 30 and this one starts at 33, which is close enough to merge unless
    // the case changes something.
    TextSpan second = text_span(U"def", 33, 0, 10, 10);
    c.change(second);
    const auto lines = clean({line({text_span(U"abc", 0, 0, 10, 10), second}, {0, 0, 63, 10})}, c.merge_spans);
    ASSERT_EQ(lines.size(), 1u) << c.name;
    EXPECT_EQ(lines[0].spans.size(), c.spans) << c.name;
    if (c.spans == 1) {
      // 3 pt between the ink boxes is more than 0.2 x 10 pt: a word gap, kept as a space.
      EXPECT_EQ(lines[0].spans[0].text, "abc def") << c.name;
    }
  }
}

TEST(TextLineCleanUpTest, GlyphsPaintedTwice) {
  // Two equal letters; the second from the given source page object, at the given box.
  struct Case {
    const char* name;
    // Compared with the first letter's object, which is 1: number 2 counts as adjacent and 5 does
    // not. Overlap alone is thus no proof of a repeat, since a letter from object 2 stays although
    // it covers 4 of the first one's 5 pt.
    int second_object;
    Rect second_box;
    std::size_t chars;
  } cases[] = {
      {"same object, same box", 1, {0, 0, 5, 10}, 1},
      {"non-adjacent object, same box", 5, {0, 0, 5, 10}, 1},
      {"non-adjacent object, shifted a little", 5, {0.5f, 0, 5.5f, 10}, 1},
      {"adjacent object, overlapping", 2, {1, 0, 6, 10}, 2},
      {"same object, next to it", 1, {5, 0, 10, 10}, 2},
  };
  for (const Case& c : cases) {
    TextSpan s = text_span(U"aa", 0, 0, 10, 5);
    s.chars[0].box = {0, 0, 5, 10};
    // The clean-up reads the source object's number from this field, so both glyphs need one
    // before the call.
    s.chars[0].char_index = 1;
    s.chars[1].box = c.second_box;
    s.chars[1].char_index = c.second_object;
    const auto lines = clean({line({s}, {0, 0, 10, 10})});
    ASSERT_EQ(lines.size(), 1u) << c.name;
    EXPECT_EQ(lines[0].spans[0].chars.size(), c.chars) << c.name;
  }
}

TEST(TextLineCleanUpTest, KoreanLinesEndInAJoiningSpaceExceptTheLast) {
  const auto lines = clean({line({text_span(U"\uAC00\uAC01", 0, 0, 10, 10)}, {0, 0, 20, 10}),
                            line({text_span(U"\uAC02", 0, 20, 10, 10)}, {0, 20, 10, 30})});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].spans[0].text, "\xEA\xB0\x80\xEA\xB0\x81 ");
  // The added space is a glyph of its own, starting where the second 10 pt wide letter ends, at x
  // = 20. The text and the glyph list so stay in step.
  EXPECT_EQ(lines[0].spans[0].chars.back().box.left, 20.0f);
  EXPECT_EQ(lines[1].spans[0].text, "\xEA\xB0\x82");
}

TEST(TextLineCleanUpTest, BoxesAndEmptyLines) {
  // The first line ends in a space (kept: only the list's last line loses trailing blanks);
  // its box stops at the last letter. A line of blanks at the end of the list disappears.
  const auto lines = clean({line({text_span(U"ab ", 0, 0, 10, 5)}, {0, 0, 15, 10}),
                            line({text_span(U"  ", 0, 20, 10, 5)}, {0, 20, 10, 30})});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].spans[0].text, "ab ");
  EXPECT_EQ(lines[0].rect, (Rect{0, 0, 10, 10}));
  std::vector<TextLine> none;
  // An empty list has no last line to trim and must pass through unchanged.
  LineCleanup::clean_up_textline(none, false, true);
  EXPECT_TRUE(none.empty());
}

TEST(TextLineCleanUpTest, MixedBaselineSubscriptsBecomeTheirOwnSpans) {
  // The small glyph for "2" stands on 7..11 between two full-size letters, and its bottom is at 11
  // instead of 10. Size and lowering together mark it as a subscript and cut the span in three.
  TextSpan water = formula("FsF", "H2O");
  const auto lines = clean({line({water}, water.rect)});
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_EQ(lines[0].spans.size(), 3u);
  EXPECT_EQ(lines[0].spans[0].text, "H");
  EXPECT_EQ(lines[0].spans[1].text, "2");
  EXPECT_TRUE(lines[0].spans[1].style.subscript);
  EXPECT_EQ(lines[0].spans[2].text, "O");

  std::vector<TextLine> kept{line({water}, water.rect)};
  // With the second argument true the same span stays whole, lowered glyph included.
  LineCleanup::clean_up_textline(kept, true, true);
  EXPECT_EQ(kept[0].spans.size(), 1u);
}

TEST(LineEndSpaceTest, ClosingPunctuationLooksAtTheLetterBefore) {
  struct Case {
    const char* name;
    // A line may consist of several spans, because the search for the deciding character has to go
    // back across span borders: in "a" followed by "." the letter is in the earlier span. Closing
    // marks are passed over until a letter or digit turns up, so "(1)." ends at the digit and
    // needs no space.
    std::vector<std::u32string> spans;
    bool horizontal;
    bool need;
  } cases[] = {
      {"letter", {U"word"}, true, true},
      {"space", {U"word "}, true, true},
      {"latin-1 letter and full stop", {U"caf\u00e9."}, true, true},
      {"digit and full stop", {U"1."}, true, false},
      {"full stop after a letter span", {U"a", U"."}, true, true},
      {"lone full stop", {U"."}, true, false},
      {"Greek word", {U"\u1f35\u03bd\u03b1"}, true, true},
      {"Cyrillic word and comma", {U"\u0434\u0430,"}, true, true},
      {"Vietnamese word", {U"s\u1eed"}, true, true},
      {"Armenian word", {U"\u0561\u0575\u0578"}, true, true},
      {"multiplication sign", {U"2\u00d7"}, true, false},
      {"German closing quote", {U"\u201eGolf\u201c"}, true, true},
      {"exclamation inside quotes", {U"gesagt", U"!\u201c"}, true, true},
      {"numbered item closed", {U"(1)."}, true, false},
      {"ideograph", {U"\u4e2d"}, true, false},
      {"Arabic letter", {U"\u0643\u062a\u0628"}, true, true},
      {"Hebrew letter and full stop", {U"\u05e9."}, true, true},
      {"vertical line", {U"word"}, false, false},
  };
  for (const Case& c : cases) {
    std::vector<TextSpan> spans;
    float left = 0;
    for (const auto& text : c.spans) {
      spans.push_back(text_span(text, left, 0, 10, 5));
      // The next span starts at the right edge of this one, so no gap between spans can affect the
      // answer.
      left = spans.back().rect.right;
    }
    EXPECT_EQ(is_line_need_last_space(line(spans, {0, 0, left, 10}, c.horizontal)), c.need) << c.name;
  }
}

}  // namespace
}  // namespace morvent::utils
