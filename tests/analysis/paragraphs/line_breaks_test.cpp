/*
 * Checks where a paragraph's lines keep a hard break and how lines that flow together are joined.
 * Most tests build lines with known glyph widths, run TextParser::parse_line_break on them and
 * read the line_end_flag of each line. For HTML the decision comes from how far a line stops short
 * of the edge; for DOCX it comes from whether the next word would have fitted. Where DOCX lines
 * are joined, the tests also look at the spans, since the join may add a space or change a hyphen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analysis/paragraphs/line_break_tests.h"
#include "analysis/paragraphs/paragraph_builders.h"
#include "analysis/paragraphs/text_parser.h"

namespace morvent::core::line_breaks {
namespace {

using nimbel::common::AlignmentType;
using nimbel::common::ConvertType;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;
using testing::line_of;
using testing::paragraph_of;
using testing::span_texts;
using testing::text_span;

const Rect kContainer{0, 0, 500, 800};

// Line `row` (12 pt apart) holding the words, glyphs `width` wide, one span per word.
TextLine words(int row, const std::vector<std::u32string>& texts, float width = 5, float left = 0) {
  std::vector<TextSpan> spans;
  for (const std::u32string& t : texts) {
    spans.push_back(text_span(t, left, 12.0f * static_cast<float>(row), 10, width));
    // The next word starts where this one ends, so the words touch. A line's width is its glyph
    // count times the width.
    left = spans.back().rect.right;
  }
  return line_of(spans);
}

TextLine box_line(int row, float left, float right) {
  TextLine line = words(row, {U"x"});
  // The rectangle is replaced while the glyph stays as it was, so these cases test the line's box
  // and not its text.
  line.rect = {left, 12.0f * static_cast<float>(row), right, 12.0f * static_cast<float>(row) + 10};
  return line;
}

std::vector<int> breaks(const TextObject& text) {
  std::vector<int> flags;
  for (const TextLine& line : text.lines) flags.push_back(line.line_end_flag);
  return flags;
}

// In a 500 wide container, a left-aligned line ending at 400 breaks and one ending at 450 doesn't.
// A centred line breaks when it stands 40 in on both sides, and a right-aligned one is judged by
// its left edge, here 100 in. Lines of 250 and 240 fill no more than half the container, so the
// first breaks although it is the widest line of the paragraph.
TEST(LineBreaksTest, OtherFormatsBreakWhereLinesEndShortOfTheEdge) {
  const struct Case {
    const char* name;
    AlignmentType alignment;
    Rect first;
    Rect second;
    int first_break;
  } cases[] = {
      {"left, 20 % short", AlignmentType::kLeft, {0, 0, 400, 10}, {0, 12, 500, 22}, 1},
      {"left, 10 % short", AlignmentType::kLeft, {0, 0, 450, 10}, {0, 12, 500, 22}, 0},
      {"no wider than half the container", AlignmentType::kLeft, {0, 0, 250, 10}, {0, 12, 240, 22}, 1},
      {"centred, 8 % inside", AlignmentType::kCenter, {40, 0, 460, 10}, {0, 12, 500, 22}, 1},
      {"right aligned, far from the left edge", AlignmentType::kRight, {100, 0, 500, 10}, {0, 12, 500, 22}, 1},
  };
  for (const Case& c : cases) {
    TextObject text = paragraph_of({box_line(0, c.first.left, c.first.right), box_line(1, c.second.left, c.second.right)});
    text.rect = {0, 0, std::max(c.first.right, c.second.right), 22};
    text.horizontal_alignment = c.alignment;
    // Set beforehand so that the expected 0 shows the last line's flag being cleared.
    text.lines[1].line_end_flag = 1;
    TextParser::parse_line_break(kContainer, ConvertType::kHtml, &text, false);
    EXPECT_EQ(breaks(text), (std::vector<int>{c.first_break, 0})) << c.name;
  }
}

// brown ends line 0 at 25 pt; fox (20 pt wide) starts line 1, whose end decides the room.
TEST(LineBreaksTest, DocxBreaksWhereTheNextWordWouldHaveFitted) {
  const struct Case {
    const char* name;
    std::u32string rest;
    int brk;
    std::size_t first_line_spans;
  } cases[] = {
      {"60 pt of room", U" jumps over", 1, 1},
      {"10 pt of room", U" ab", 0, 2},
  };
  for (const Case& c : cases) {
    TextLine second = words(1, {U"fox"}, 20.0f / 3.0f);
    const TextSpan rest = text_span(c.rest, 20, 12, 10, (c.brk ? 65.0f : 15.0f) / static_cast<float>(c.rest.size()));
    second.spans.push_back(rest);
    // The line's right edge decides the room, so the rectangle must grow with the added span.
    second.rect.union_rect(rest.rect, false);
    TextObject text = paragraph_of({words(0, {U"brown"}), second});
    TextParser::parse_line_break(kContainer, ConvertType::kDocx, &text, false);
    EXPECT_EQ(breaks(text), (std::vector<int>{c.brk, 0})) << c.name;
    // A line that flows on gets one more span, the joining space; a line with a hard break keeps
    // its single span.
    EXPECT_EQ(text.lines[0].spans.size(), c.first_line_spans) << c.name;
  }
}

TEST(LineBreaksTest, DocxSplitWordKeepsJoinedWithASoftHyphen) {
  const struct Case {
    std::u32string first;
    std::u32string next;
    const char* joined;
  } cases[] = {
      {U"inter-", U"national", "inter\u00AD"},
      {U"\u0441\u043E\u043E\u0442\u0432\u0435\u0442-", U"\u0441\u0442\u0432\u0435\u043D\u043D\u043E",
       "\u0441\u043E\u043E\u0442\u0432\u0435\u0442\u00AD"},
      {U"\u03BB\u03CC\u03B3\u03BF-", U"\u03C2", "\u03BB\u03CC\u03B3\u03BF\u00AD"},
  };
  for (const Case& c : cases) {
    TextObject text = paragraph_of({words(0, {c.first}), words(1, {c.next})});
    TextParser::parse_line_break(kContainer, ConvertType::kDocx, &text, false);
    EXPECT_EQ(breaks(text), (std::vector<int>{0, 0})) << c.joined;
    ASSERT_EQ(text.lines[0].spans.size(), 1u) << c.joined;
    // The hyphen is replaced in place and no space span is added. All three codes of the glyph and
    // the span's UTF-8 text must change together, or they would disagree about the character.
    const auto& hyphen = text.lines[0].spans[0].chars.back();
    EXPECT_EQ(hyphen.code_point, 0xADu);
    EXPECT_EQ(hyphen.char_code, 0xADu);
    EXPECT_EQ(hyphen.alt_code, 0xADu);
    EXPECT_EQ(text.lines[0].spans[0].text, c.joined);
  }
}

// A hyphen before a capital or a digit is a real one: it stays.
TEST(LineBreaksTest, DocxHyphenBeforeACapitalOrDigitStays) {
  for (const std::u32string next : {U"Based", U"\u0421\u0421\u0421\u0420", U"19"}) {
    TextObject text = paragraph_of({words(0, {U"COVID-"}), words(1, {next})});
    TextParser::parse_line_break(kContainer, ConvertType::kDocx, &text, false);
    EXPECT_EQ(text.lines[0].spans[0].chars.back().code_point, static_cast<uint32_t>('-'));
  }
}

// Lines whose geometry finds no break: whether the join needs a space.
TEST(LineBreaksTest, DocxJoiningSpaceWhereTwoWordsMeet) {
  TextLine superscript = words(0, {U"see", U"12"});
  superscript.spans[1].style.superscript = true;
  TextLine spaced = words(0, {U"word "});
  // In each case the first line is at least as wide as the second, so no room is left and width
  // alone asks for no break. The joining space comes as a span of its own, except after "word ",
  // which already ends with one. Digits on both sides, as in "1.2" and "3.4", keep a hard break
  // instead.
  const struct Case {
    const char* name;
    TextLine first;
    std::u32string next;
    int brk;
    std::vector<std::u32string> first_spans;
  } cases[] = {
      {"reference after a full stop", words(0, {U"see.12"}), U"Next", 0, {U"see.12", U" "}},
      {"superscript reference", superscript, U"next", 0, {U"see", U"12", U" "}},
      {"letter and solidus", words(0, {U"and/"}), U"or", 0, {U"and/", U" "}},
      {"digits on both sides", words(0, {U"1.2"}), U"3.4", 1, {U"1.2"}},
      {"already ends with a space", spaced, U"next", 0, {U"word "}},
      {"closing bracket after a digit", words(0, {U"(12)"}), U"x1", 0, {U"(12)", U" "}},
  };
  for (const Case& c : cases) {
    TextObject text = paragraph_of({c.first, words(1, {c.next})});
    TextParser::parse_line_break(kContainer, ConvertType::kDocx, &text, false);
    EXPECT_EQ(breaks(text), (std::vector<int>{c.brk, 0})) << c.name;
    EXPECT_EQ(span_texts(text.lines[0]), c.first_spans) << c.name;
  }
}

TEST(LineBreaksTest, JoiningSpaceIsAZeroWidthPlainSpaceAfterTheLastGlyph) {
  TextLine first = words(0, {U"word"});
  TextSpan& last = first.spans.back();
  // The values set from here on differ from those of a plain space, so any that the new span took
  // over from its neighbour would show up below.
  last.is_split_piece = true;
  last.tab_count = 2;
  last.font_name = "Source";
  last.style.char_spacing = 1.5f;
  last.style.has_char_spacing = true;
  last.style.horizontal_scale = 0;
  last.overlays.resize(1);
  // The vector holds copies, so it is built only after the last span has been changed.
  std::vector<TextLine> lines{first, words(1, {U"next"})};
  TextParser::append_docx_ocr_seam_spaces(lines);
  ASSERT_EQ(lines[0].spans.size(), 2u);
  const TextSpan& space = lines[0].spans[1];
  EXPECT_FALSE(space.is_split_piece);
  EXPECT_EQ(space.tab_count, 0);
  EXPECT_TRUE(space.font_name.empty());
  EXPECT_TRUE(space.overlays.empty());
  EXPECT_EQ(space.style.char_spacing, 0.0f);
  EXPECT_FALSE(space.style.has_char_spacing);
  EXPECT_EQ(space.style.horizontal_scale, 100);
  EXPECT_EQ(space.text, " ");
  EXPECT_EQ(space.char_count, 1);
  ASSERT_EQ(space.chars.size(), 1u);
  const auto& c = space.chars[0];
  EXPECT_EQ(c.char_code, 32u);
  EXPECT_TRUE(c.keep);
  // Four glyphs of 5 end at 20, where the space sits with left and right edge equal; it must not
  // widen the line.
  EXPECT_FLOAT_EQ(c.box.left, 20.000001f);
  EXPECT_EQ(c.box.left, c.box.right);
  EXPECT_EQ(space.rect, c.box);
  // The value is NaN, which doesn't equal itself, so it can't be tested with EXPECT_EQ.
  EXPECT_TRUE(std::isnan(c.char_value));
  // Nothing follows the last line, so it gets no joining space.
  EXPECT_EQ(lines[1].spans.size(), 1u);
}

// The first paragraph has room for 70 points and a next word of 100, so width asks for no break;
// the flag set beforehand stays because the line holds a tab. The second has a line ending at 95
// in a cell of 100, and breaks only when the last argument is true.
TEST(LineBreaksTest, DocxKeptTabBreakAndFullCellLines) {
  TextObject tabbed = paragraph_of({words(0, {U"abc", U"def"}), words(1, {U"ghijklmnopqrstuvwxyz"})});
  tabbed.lines[0].line_end_flag = 1;
  tabbed.lines[0].spans[1].tab_count = 1;
  TextParser::parse_line_break(kContainer, ConvertType::kDocx, &tabbed, false);
  EXPECT_EQ(breaks(tabbed), (std::vector<int>{1, 0}));

  const Rect cell{0, 0, 100, 40};
  TextObject full = paragraph_of({words(0, {U"abcdefghijklmnopqrs"}), words(1, {U"tuv"})});  // ends at 95
  // Copied before the first call, because parsing changes the paragraph in place.
  TextObject outside = full;
  TextParser::parse_line_break(cell, ConvertType::kDocx, &full, true);
  EXPECT_EQ(breaks(full), (std::vector<int>{1, 0}));
  TextParser::parse_line_break(cell, ConvertType::kDocx, &outside, false);
  EXPECT_EQ(breaks(outside), (std::vector<int>{0, 0}));
}

TEST(LineBreaksTest, FirstBreakUnitIsTheFirstWord) {
  TextLine cjk = words(0, {U"\u4E2D\u6587"}, 10);
  // Puts the second ideograph 12 from the first although the glyph is 10 wide. The expected 12
  // shows that the advance runs to the next glyph's origin.
  cjk.spans[0].chars[1].origin.x = 12;
  TextLine hyphenated = words(0, {U"well-known words"});
  TextLine tabbed = words(0, {U"ab", U"cd"});
  // Without this mark the touching spans "ab" and "cd" would read as one word of 20; with it the
  // unit ends after 10.
  tabbed.spans[1].is_split_piece = true;
  const struct Case {
    const char* name;
    TextLine line;
    float advance;
  } cases[] = {
      {"two Latin words", words(0, {U"ab cd"}), 10},
      {"leading spaces skipped", words(0, {U"  ab cd"}), 10},
      {"two ideographs", cjk, 12},
      {"hyphen ends the unit", hyphenated, 25},
      {"a span at a tab stop ends the walk", tabbed, 10},
      {"no glyph", words(0, {U" "}), 0},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(first_docx_line_break_unit_advance(c.line), c.advance) << c.name;
  }
}

TEST(LineBreaksTest, LastLineNeverBreaks) {
  for (ConvertType type : {ConvertType::kDocx, ConvertType::kHtml}) {
    TextObject text = paragraph_of({words(0, {U"only"})});
    // A flag set earlier must be cleared for both formats, since no line follows.
    text.lines[0].line_end_flag = 1;
    TextParser::parse_line_break(kContainer, type, &text, false);
    EXPECT_EQ(text.lines[0].line_end_flag, 0);
  }
  // A null paragraph has to be accepted; the call only needs to return.
  TextParser::parse_line_break(kContainer, ConvertType::kDocx, nullptr, false);
}

}  // namespace
}  // namespace morvent::core::line_breaks
