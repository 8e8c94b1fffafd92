/*
 * Checks how line heights, line counts, before spaces and frame widths are worked out for table
 * cells, a single-column frame and plain paragraphs. The paragraphs are built with exact spacing
 * and a spacing argument of 0, so the expected heights come from the line boxes and font sizes of
 * the runs. Some of the functions return a measure, the others change the object they are given.
 */
#include <gtest/gtest.h>

#include "analysis/page_layout/docx/docx_flow_builders.h"
#include "analysis/page_layout/page_layout.h"

namespace morvent::core::docx_paragraph_line_spacing_cases {
namespace {

using nimbel::common::TextLineSpacingType;
using nimbel::common::TextObject;
using testing::docx_flow::line_of;
using testing::docx_flow::paragraph;
using testing::docx_flow::run_at;

TEST(DocxParagraphLineSpacingTest, CellLineHeightsAndCounts) {
  // A 10 pt font on a 12 pt line box: 12; a 14 pt font: 14.
  auto ten = run_at("ab", 10, 100, 10);
  ten.rect.top = 89;
  ten.rect.bottom = 101;
  // The line box is 101 - 89 = 12, more than the font size of 10, so the box decides. Once the
  // font size is 14 it is the larger of the two and wins.
  TextObject cell = paragraph({line_of({ten})}, TextLineSpacingType::kExact, 0);
  EXPECT_FLOAT_EQ(PageLayout::resolve_docx_cell_exact_line_height(cell), 12.0f);
  cell.lines.front().spans.front().style.font_size = 14;
  EXPECT_FLOAT_EQ(PageLayout::resolve_docx_cell_exact_line_height(cell), 14.0f);

  // A line break inside a run counts, so one TextLine comes to two lines.
  auto broken = run_at("a\nb", 10, 100, 10);
  EXPECT_EQ(PageLayout::resolve_docx_cell_serialized_line_count(paragraph({line_of({broken})}, TextLineSpacingType::kExact, 0)), 2);
}

TEST(DocxParagraphLineSpacingTest, CellParagraphsShareTheRoomTheCellLeaves) {
  // Two one-line paragraphs of 12 pt lines in a 28 pt cell leave 4 pt for before spaces of 10.
  std::vector<TextObject> texts;
  // The spaces ask for 6 + 4 = 10, but 28 - 2 * 12 leaves only 4. Both are scaled by 0.4, to 2.4
  // and 1.6, which keeps their ratio.
  for (const float before : {6.0f, 4.0f}) {
    auto span = run_at("ab", 10, 100, 12);
    TextObject text = paragraph({line_of({span})}, TextLineSpacingType::kExact, 0);
    text.space_before = before;
    texts.push_back(text);
  }
  PageLayout::normalize_docx_cell_text_layouts({0, 0, 100, 28}, &texts);
  EXPECT_FLOAT_EQ(texts[0].line_spacing, 12.0f);
  EXPECT_NEAR(texts[0].space_before, 2.4f, 1e-4f);
  EXPECT_NEAR(texts[1].space_before, 1.6f, 1e-4f);
}

TEST(DocxParagraphLineSpacingTest, SingleColumnFrameWidensToItsMeasuredWidth) {
  nimbel::common::FatObject frame;
  frame.group_value = 1;
  frame.rect = {50, 100, 150, 200};
  // The frame is 100 pt wide and needs 100.01. The expected edge is 50 + 100.05, the width taken
  // up to the next twentieth of a point. The second call needs less and must not shrink the frame
  // again.
  PageLayout::apply_docx_single_column_text_frame_width_after_font_metrics(&frame, 100.01f);
  EXPECT_NEAR(frame.second_rect.right, 150.05f, 1e-4f);
  PageLayout::apply_docx_single_column_text_frame_width_after_font_metrics(&frame, 90.0f);
  EXPECT_NEAR(frame.second_rect.right, 150.05f, 1e-4f);  // wide enough already
}

TEST(DocxParagraphLineSpacingTest, ParagraphOnARuleKeepsItsLineHeight) {
  TextObject text = paragraph({line_of({run_at("ab", 10, 100, 12)})}, TextLineSpacingType::kExact, 0);
  nimbel::common::PathComponents paths;
  nimbel::common::PathObject rule;
  // The rule starts half a point below the baseline at 100 and runs the 12 pt width of the text.
  rule.bbox = {10, 100.5f, 22, 101};
  paths.line_segments.push_back(rule);
  PageLayout::apply_docx_line_spacing_after_font_metrics(&text, &paths, true);
  EXPECT_EQ(text.line_spacing_type, TextLineSpacingType::kExact);
  EXPECT_FLOAT_EQ(text.line_spacing, 12.0f);
  // Without paths, the one-line paragraph is tall enough for its font size.
  TextObject plain = paragraph({line_of({run_at("ab", 10, 100, 16)})}, TextLineSpacingType::kExact, 0);
  PageLayout::apply_docx_line_spacing_after_font_metrics(&plain, nullptr, true);
  EXPECT_FLOAT_EQ(plain.line_spacing, 16.0f);
}

}  // namespace
}  // namespace morvent::core::docx_paragraph_line_spacing_cases
