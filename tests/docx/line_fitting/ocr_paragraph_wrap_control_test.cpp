/*
 * Checks the measures that make Word break recognised lines where the source breaks them. The
 * tests go from the parts to the whole: the tracking for one line, the width of the word that
 * follows it, then apply_ocr_wrap_control, which changes the character spacing of the lines in
 * place. The last two cover the room that table cells and indents leave. Widths come from
 * box_width, handed in as the measuring function, so the expected numbers follow from the glyph
 * boxes alone.
 */
#include "docx/line_fitting/ocr_paragraph_wrap_control.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "docx/line_fitting/line_fitting_test_support.h"
#include "docx/line_fitting/ocr_paragraph_fitting.h"

namespace morvent::common {
namespace {

using nimbel::common::Char;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;
using testing::line_of;
using testing::run_of;

// Widths by the glyph boxes, plus the run's spacing on each character.
float box_width(const TextSpan& span) {
  // The spacing has to be counted here, because the tests measure a line again after tracking and
  // would otherwise see no change.
  float width = 0.0f;
  for (const Char& c : span.chars) width += c.box.right - c.box.left + span.style.char_spacing;
  return width;
}

// With 310 available, 300.25 + 9 leaves 0.75 points, or 15 twips, so 16 is the first whole twip
// that pushes the word down. A 12-point word already overflows and needs none. An overfull line
// gets (310 - 312) * 20 = -40.
TEST(OcrParagraphWrapControlTest, NextWordTrackingInWholeTwips) {
  struct Case {
    const char* name;
    double available;
    double line;
    double next_word;
    int twips;
  };
  const Case cases[] = {
      {"the next word would fit: just enough to push it down", 310, 300.25, 9, 16},
      {"the next word does not fit", 310, 300.25, 12, 0},
      {"an overfull line is tightened", 310, 312, 9, -40},
      {"no next word", 310, 300.25, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ocr_next_word_tracking_twips(c.available, c.line, c.next_word), c.twips) << c.name;
  }
}

// The word ends where a line may break, not just at a space: "bb" and its hyphen make 3 * 3 = 9
// without the "cc" after it, and a full-width character stands alone.
TEST(OcrParagraphWrapControlTest, FirstWordOfTheNextLine) {
  struct Case {
    const char* name;
    std::vector<TextSpan> runs;
    float width;
  };
  const Case cases[] = {
      {"up to the space", {run_of(U"bbb ccc", 0, 3)}, 9},
      {"leading spaces skipped", {run_of(U"  bbb ccc", 0, 3)}, 9},
      {"a hyphen belongs to the word", {run_of(U"bb\u2010cc dd", 0, 3)}, 9},
      {"over runs", {run_of(U"bb", 0, 3), run_of(U"bb cc", 6, 3)}, 12},
      {"a run starting with a space ends it", {run_of(U"bb", 0, 3), run_of(U" cc", 6, 3)}, 6},
      {"a full-width character alone", {run_of(U"\u6587\u5B57", 0, 10)}, 10},
      {"only spaces", {run_of(U"   ", 0, 3)}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(ocr_first_word_width(line_of(c.runs), box_width), c.width) << c.name;
  }
}

TEST(OcrParagraphWrapControlTest, WrappedLinesBreakWhereTheSourceBreaks) {
  // Line 0: 25 glyphs 12.01 wide (300.25 pt) in 310 pt; line 1 starts with a 9-point word.
  std::vector<TextLine> lines = {line_of({run_of(std::u32string(25, U'a'), 0, 12.01f)}),
                                 line_of({run_of(U"bbb ccc", 0, 3)})};
  std::vector<TextLine> broken = lines;
  broken[0].line_end_flag = 1;
  apply_ocr_wrap_control(lines, {310, 310}, box_width);
  EXPECT_GT(ocr_line_width(lines[0], box_width) + 9.0f, 310.0f) << "the word no longer fits after line 0";
  EXPECT_NEAR(ocr_line_width(lines[0], box_width), 300.25f + 16 / 20.0f, 1e-3f) << "16 twips";
  apply_ocr_wrap_control(broken, {310, 310}, box_width);
  EXPECT_FLOAT_EQ(ocr_line_width(broken[0], box_width), 300.25f) << "a line break is never tracked";

  std::vector<TextLine> overfull = {line_of({run_of(std::u32string(26, U'a'), 0, 12)})};  // 312 pt
  apply_ocr_wrap_control(overfull, {310}, box_width);
  EXPECT_NEAR(ocr_line_width(overfull[0], box_width), 310.0f, 1e-3f) << "tightened by 40 twips";
}

TEST(OcrParagraphWrapControlTest, TableCellLeftSpaceLeavesRoomForTheClosingLine) {
  // The last line needs 180 pt and half of its 10-point size in a 200-point cell.
  const std::vector<TextLine> lines = {line_of({run_of(U"wide", 0, 60, 10)}),
                                       line_of({run_of(U"abc", 0, 60, 10)})};
  // Three glyphs of 60 and half the size give 185, so at most 15 of the 200 may go to the left
  // space. The first line, 240 wide, does not count. A left space of 10 is already below that, and
  // the largest float then stands for no limit.
  EXPECT_FLOAT_EQ(ocr_table_cell_left_space_limit(lines, 200, 30, box_width), 15);
  EXPECT_EQ(ocr_table_cell_left_space_limit(lines, 200, 10, box_width), std::numeric_limits<float>::max())
      << "room enough";
}

TEST(OcrParagraphWrapControlTest, RoomOfALine) {
  font::ParagraphContext context;
  context.available_width = 300;
  context.first_line_indent = 20;
  context.continuation_indent = 5;
  const float left = 10;
  const float right = 15;
  // The first line loses its indent of 20, which exceeds the left space of 10, and the right
  // space: 300 - 20 - 15. On the next line the left space exceeds the indent of 5, giving 300 - 10
  // - 15.
  EXPECT_FLOAT_EQ(ocr_line_available_width({}, context, &left, &right, 0), 265) << "the indent over the left space";
  EXPECT_FLOAT_EQ(ocr_line_available_width({}, context, &left, &right, 1), 275);
  context.available_width = 0;
  // Without an available width the rectangle's 100 points count, less the continuation indent of
  // 5; null spaces take nothing off.
  EXPECT_FLOAT_EQ(ocr_line_available_width({0, 0, 100, 10}, context, nullptr, nullptr, 1), 95) << "the rectangle";
}

}  // namespace
}  // namespace morvent::common
