/*
 * Checks how restore_horizontal_ocr_visual_lines rewrites a vector of text lines in place, so that
 * one line of OCR spans covering several rows becomes one line per row. The builders stack up:
 * glyphs make a span, spans make a line, and line_texts flattens the result into strings that show
 * line order and span boundaries. Two routes are covered, one led by source line ids and one that
 * groups character boxes into vertical bands when the ids are 0. The remaining inputs must keep
 * their lines whole or their fragments apart.
 */
#include "analysis/text/ocr_visual_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvent::utils::ocr_visual_lines {
namespace {

using nimbel::common::Char;
using nimbel::common::Orientation;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

Char glyph(char c, float left, float top, float width = 8, float height = 10) {
  Char g;
  g.code_point = static_cast<std::uint32_t>(c);
  g.box = Rect{left, top, left + width, top + height};
  return g;
}

// An OCR span of `text`, glyphs 8 pt wide from `left` at `top`.
TextSpan ocr_span(const std::string& text, float left, float top, std::uint64_t source_line) {
  TextSpan span;
  span.is_ocr = true;
  span.source_line_id = source_line;
  span.orientation = Orientation::kHorizontal;
  span.text = text;
  for (std::size_t k = 0; k < text.size(); ++k) span.chars.push_back(glyph(text[k], left + 8.0f * k, top));
  span.char_count = static_cast<int32_t>(text.size());
  // The rect is taken from the glyph boxes as first laid out. Tests that later move a char's box
  // leave span.rect and line_rect unchanged, so the new rects they expect have to come from the
  // chars.
  for (const Char& c : span.chars) span.rect.union_rect(c.box, false);
  span.line_rect = span.rect;
  return span;
}

// The two marks let a test tell whether a resulting line copied the floats or came out without
// them, and end_flag shows which result inherits the flag.
TextLine line_of(std::vector<TextSpan> spans, int end_flag = 1) {
  TextLine line;
  line.line_end_flag = end_flag;
  line.marks = {1.5f, 2.5f};
  line.spans = std::move(spans);
  for (const TextSpan& s : line.spans) line.rect.union_rect(s.rect, false);
  return line;
}

// Spans are joined with a bar, so "b|cd" is one line of two spans, while "b", "cd" would be two
// lines.
std::vector<std::string> line_texts(const std::vector<TextLine>& lines) {
  std::vector<std::string> texts;
  for (const TextLine& line : lines) {
    std::string text;
    for (const TextSpan& s : line.spans) text += (text.empty() ? "" : "|") + s.text;
    texts.push_back(text);
  }
  return texts;
}

TEST(OcrVisualLinesTest, TwoSourceRowsSplitIntoTwoLinesUpperFirst) {
  // The lower row comes first in the line.
  std::vector<TextLine> lines = {line_of({ocr_span("low", 10, 40, 2), ocr_span("up", 10, 10, 1)}, 7)};
  restore_horizontal_ocr_visual_lines(lines);
  ASSERT_EQ(line_texts(lines), (std::vector<std::string>{"up", "low"}));
  // The flag 7 of the input line moves to the lower result, and the upper one gets 0.
  EXPECT_EQ(lines[0].line_end_flag, 0);
  EXPECT_EQ(lines[1].line_end_flag, 7);
  EXPECT_EQ(lines[0].rect, (Rect{10, 10, 26, 20}));
  EXPECT_EQ(lines[1].rect, (Rect{10, 40, 34, 50}));
  EXPECT_EQ(lines[1].marks, (std::vector<float>{1.5f, 2.5f})) << "source rows copy the floats";
}

TEST(OcrVisualLinesTest, LinesThatStayWhole) {
  // In the second case the rows are 10..20 and 11..21. They share 9 of 10 points, so different
  // source ids alone do not force a split.
  const std::vector<std::vector<TextSpan>> cases = {
      // one source line on one row
      {ocr_span("one", 10, 10, 1), ocr_span("row", 50, 10, 1)},
      // two source lines side by side on one row
      {ocr_span("left", 10, 10, 1), ocr_span("right", 60, 11, 2)},
  };
  for (const auto& spans : cases) {
    std::vector<TextLine> lines = {line_of(spans)};
    const std::vector<std::string> before = line_texts(lines);
    restore_horizontal_ocr_visual_lines(lines);
    EXPECT_EQ(line_texts(lines), before);
    EXPECT_EQ(lines[0].line_end_flag, 1);
  }
  // The next three inputs have rows at 10 and 40 with different source ids, a layout that splits
  // in the first test. Each changes one property: the line's direction, one span's orientation, or
  // one span's OCR flag. A single such span is enough to keep the entire line whole.
  std::vector<TextLine> vertical = {line_of({ocr_span("a", 10, 10, 1), ocr_span("b", 10, 40, 2)})};
  vertical[0].horizontal = false;
  restore_horizontal_ocr_visual_lines(vertical);
  EXPECT_EQ(vertical.size(), 1u);
  std::vector<TextLine> mixed = {line_of({ocr_span("a", 10, 10, 1), ocr_span("b", 10, 40, 2)})};
  mixed[0].spans[1].orientation = Orientation::kVertical;
  restore_horizontal_ocr_visual_lines(mixed);
  EXPECT_EQ(mixed.size(), 1u);
  std::vector<TextLine> pdf_text = {line_of({ocr_span("a", 10, 10, 1), ocr_span("b", 10, 40, 2)})};
  pdf_text[0].spans[0].is_ocr = false;
  restore_horizontal_ocr_visual_lines(pdf_text);
  EXPECT_EQ(pdf_text.size(), 1u);
}

TEST(OcrVisualLinesTest, ClashingFragmentsOnOneRowAreNeverJoined) {
  // Same band, horizontally overlapping by more than half: the priority link is refused.
  TextSpan second = ocr_span("bbbb", 14, 12, 2);
  // The boxes overlap by 28 of 32 points across (14..42) and by 8 of 10 points down (12..20). A
  // shared band is therefore not enough to put them on one line.
  second.is_split_piece = true;
  std::vector<TextLine> lines = {line_of({ocr_span("aaaa", 10, 10, 1), second})};
  restore_horizontal_ocr_visual_lines(lines);
  EXPECT_EQ(line_texts(lines), (std::vector<std::string>{"aaaa", "bbbb"}));
}

TEST(OcrVisualLinesTest, BandsOfCharsSplitBySpanAndWithinASpan) {
  // No source-line ids: strategy 2. Span "ab" has a in the upper band and b in the lower one;
  // "cd" lies in the lower band.
  TextSpan split = ocr_span("ab", 10, 10, 0);
  // Only the box of b moves, which leaves a in the band 10..20 and puts b, c and d in 40..50. The
  // cut thus falls inside the first span, and its second half must join "cd" in the lower line.
  split.chars[1].box = Rect{18, 40, 26, 50};
  split.is_split_piece = true;
  split.split_piece = 2;
  std::vector<TextLine> lines = {line_of({split, ocr_span("cd", 40, 40, 0)}, 3)};
  restore_horizontal_ocr_visual_lines(lines);
  ASSERT_EQ(line_texts(lines), (std::vector<std::string>{"a", "b|cd"}));
  EXPECT_TRUE(lines[0].spans[0].is_split_piece) << "the piece of the first char keeps the lead";
  EXPECT_EQ(lines[0].spans[0].split_piece, 2);
  EXPECT_FALSE(lines[1].spans[0].is_split_piece);
  EXPECT_EQ(lines[1].spans[0].rect, (Rect{18, 40, 26, 50}));
  EXPECT_EQ(lines[1].spans[1].rect, (Rect{40, 40, 56, 50}));
  EXPECT_EQ(lines[0].marks.size(), 2u);
  EXPECT_TRUE(lines[1].marks.empty()) << "only the first visual line keeps the floats";
  EXPECT_EQ(lines[0].line_end_flag, 0);
  EXPECT_EQ(lines[1].line_end_flag, 3);
}

TEST(OcrVisualLinesTest, TextThatDoesNotMatchItsCharsLeavesTheLine) {
  TextSpan split = ocr_span("ab", 10, 10, 0);
  split.chars[1].box = Rect{18, 40, 26, 50};
  // Three bytes of text now face two chars, so the text cannot be dealt out char by char. The
  // boxes are those that split in the test above, which leaves the mismatch as the reason the line
  // stays whole.
  split.text = "a b";
  std::vector<TextLine> lines = {line_of({split})};
  restore_horizontal_ocr_visual_lines(lines);
  EXPECT_EQ(line_texts(lines), (std::vector<std::string>{"a b"}));
}

TEST(OcrVisualLinesTest, TouchingBoxesStartANewRowAndBoxlessCharsFollowTheirNeighbour) {
  TextSpan span = ocr_span("a b", 10, 10, 0);
  span.chars[1].box = Rect{};        // a space without a box goes with "a"
  // The rows 10..20 and 20..30 share only an edge, which does not count as overlap. The blank has
  // no position to place it by, yet it must survive, hence the trailing space in "a ".
  span.chars[2].box = Rect{26, 20, 34, 30};  // top equals the first row's bottom
  std::vector<TextLine> lines = {line_of({span})};
  restore_horizontal_ocr_visual_lines(lines);
  EXPECT_EQ(line_texts(lines), (std::vector<std::string>{"a ", "b"}));
}

}  // namespace
}  // namespace morvent::utils::ocr_visual_lines
