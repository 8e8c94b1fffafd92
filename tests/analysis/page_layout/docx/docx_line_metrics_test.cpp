#include "analysis/page_layout/docx/docx_line_metrics.h"

#include <gtest/gtest.h>

#include <vector>

#include "analysis/page_layout/docx/docx_flow_builders.h"

namespace morvent::core::docx_line_metrics {
namespace {

using nimbel::common::ImageObject;
using nimbel::common::TextLine;
using nimbel::common::TextLineSpacingType;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;
using testing::docx_flow::freeze;
using testing::docx_flow::line_of;
using testing::docx_flow::ocr_run_at;
using testing::docx_flow::paragraph;
using testing::docx_flow::PlanMetrics;
using testing::docx_flow::run_at;

// A 12 pt run on the baseline at y with a frozen plan.
TextSpan frozen_run(float y, const PlanMetrics& metrics = {}) {
  TextSpan span = run_at("ab", 10, y, 12);
  freeze(span, metrics);
  return span;
}

TextObject frozen_paragraph(TextLineSpacingType rule, float value, const PlanMetrics& metrics = {}) {
  return paragraph({line_of({frozen_run(100, metrics)})}, rule, value);
}

TEST(DocxLineMetricsTest, FlowLineHeight) {
  TextSpan ocr_tall = ocr_run_at("ab", 10, 100, 12, 1);
  freeze(ocr_tall, {.ink_top = 11.0f, .ink_bottom = -3.02f});  // 14.02 pt of ink: 280.4 twips up to 281
  TextSpan ocr_short = ocr_run_at("ab", 10, 100, 12, 1);
  freeze(ocr_short);  // 9 pt of ink
  TextSpan ocr_unverified = ocr_tall;
  ocr_unverified.font_plan.measured_face_verified = false;
  ocr_unverified.style.font_size = 13;
  TextSpan sized = run_at("ab", 10, 100, 12);
  sized.style.line_height = 10;
  TextLine boxed = line_of({run_at("  ", 10, 100, 12)});
  struct Case {
    const char* name;
    TextObject text;
    float height;
  };
  const Case cases[] = {
      {"exact OCR from ink", paragraph({line_of({ocr_tall})}, TextLineSpacingType::kExact, 12), 14.05f},
      {"exact OCR never below the value", paragraph({line_of({ocr_short})}, TextLineSpacingType::kExact, 12), 12},
      {"exact OCR without verified plan", paragraph({line_of({ocr_unverified})}, TextLineSpacingType::kExact, 12), 13},
      {"exact native keeps the value", paragraph({line_of({frozen_run(100)})}, TextLineSpacingType::kExact, 12), 12},
      {"multiple of the dominant height", paragraph({line_of({sized})}, TextLineSpacingType::kMultiple, 1.5f), 15},
      {"exact without value takes the dominant", paragraph({line_of({sized})}, TextLineSpacingType::kExact, 0), 10},
      {"first line box", paragraph({boxed}, TextLineSpacingType::kMultiple, 1), 12},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(resolve_docx_flow_line_height(&c.text), c.height) << c.name;
  EXPECT_EQ(resolve_docx_flow_line_height(nullptr), 0.0f);
}

TEST(DocxLineMetricsTest, FrozenLineMetricsInTwips) {
  DocxFrozenLineMetrics metrics;
  ASSERT_TRUE(resolve_docx_frozen_line_metrics(line_of({frozen_run(100, {.word_line_gap = 1.0f})}), &metrics));
  EXPECT_EQ(metrics.box_above, 190);  // 180 + half the 20 twips gap
  EXPECT_EQ(metrics.box_below, 70);
  EXPECT_EQ(metrics.em_above, 180);  // 24 half points x 10 - 60
  EXPECT_EQ(metrics.em_below, 60);
  EXPECT_EQ(metrics.ink_above, 140);
  EXPECT_EQ(metrics.ink_below, -40);
  EXPECT_TRUE(metrics.has_ink);

  TextSpan raised = frozen_run(100);
  raised.style.baseline_shift = 3;  // 6 half points: 60 twips
  DocxFrozenLineMetrics shifted;
  ASSERT_TRUE(resolve_docx_frozen_line_metrics(line_of({raised}), &shifted));
  EXPECT_EQ(shifted.box_above, 240);
  EXPECT_EQ(shifted.box_below, 0);

  TextSpan empty;
  DocxFrozenLineMetrics none;
  EXPECT_FALSE(resolve_docx_frozen_line_metrics(line_of({empty}), &none)) << "only an empty run";
  TextSpan resized = frozen_run(100);
  resized.style.font_size = 14;  // the plan no longer describes the run
  EXPECT_FALSE(resolve_docx_frozen_line_metrics(line_of({resized}), &none));
}

TEST(DocxLineMetricsTest, LineBoxLeadingByRule) {
  const PlanMetrics gap{.word_line_gap = 1.0f};  // 190 above, 70 below: total 260
  struct Case {
    const char* name;
    TextObject text;
    int64_t pitch, above, below;
  };
  TextObject narrowed = frozen_paragraph(TextLineSpacingType::kMultiple, 0.8f, gap);
  auto& plan = narrowed.lines[0].spans[0].font_plan;
  plan.ascent = 8.0f;  // design 160 above, 40 below
  plan.descent = 2.0f;
  plan.line_gap = 0.0f;
  const Case cases[] = {
      {"at least: the runs' total", frozen_paragraph(TextLineSpacingType::kSingle, 1, gap), 260, 190, 70},
      {"exact 14 pt spreads 20 twips", frozen_paragraph(TextLineSpacingType::kExact, 14, gap), 280, 200, 80},
      {"multiple 0.8 splits by the design metrics", narrowed, 208, 160, 48},
      {"multiple 1.5", frozen_paragraph(TextLineSpacingType::kMultiple, 1.5f, gap), 390, 190, 200},
  };
  for (const auto& c : cases) {
    const auto leading = resolve_docx_line_box_leading(&c.text, &c.text.lines[0]);
    ASSERT_TRUE(leading.valid) << c.name;
    EXPECT_EQ(leading.line_pitch, c.pitch) << c.name;
    EXPECT_EQ(leading.above, c.above) << c.name;
    EXPECT_EQ(leading.below, c.below) << c.name;
  }
  const TextObject exact = frozen_paragraph(TextLineSpacingType::kExact, 14, gap);
  const auto leading = resolve_docx_line_box_leading(&exact, &exact.lines[0]);
  EXPECT_EQ(leading.em_top_gap, 20);      // 200 - 180
  EXPECT_EQ(leading.em_bottom_gap, 20);   // 80 - 60
  EXPECT_EQ(leading.ink_top_gap, 60);     // 200 - 140
  EXPECT_EQ(leading.ink_bottom_gap, 40);  // 80 - 40
}

TEST(DocxLineMetricsTest, LineBoxLeadingGrowsForMarkersAndImages) {
  const TextObject text = frozen_paragraph(TextLineSpacingType::kSingle, 1);  // 180 above, 60 below
  const TextObject marker = frozen_paragraph(TextLineSpacingType::kSingle, 1, {.word_ascent = 12.0f});
  EXPECT_EQ(resolve_docx_line_box_leading(&text, &text.lines[0], &marker).above, 240);

  TextObject with_image = text;
  ImageObject image;
  image.rect = {40, 80, 60, 110};  // 30 pt, overlapping the line 90.4..102.4
  with_image.images.push_back(image);
  const auto leading = resolve_docx_line_box_leading(&with_image, &with_image.lines[0]);
  EXPECT_EQ(leading.above, 600);
  EXPECT_EQ(leading.line_pitch, 660);

  TextObject rotated = text;
  rotated.lines[0].rotation = 0.5f;
  EXPECT_FALSE(resolve_docx_line_box_leading(&rotated, &rotated.lines[0]).valid);
  TextObject blank = paragraph({line_of({TextSpan{}})}, TextLineSpacingType::kSingle, 1);
  EXPECT_FALSE(resolve_docx_line_box_leading(&blank, &blank.lines[0]).valid) << "no frozen metrics";
}

TEST(DocxLineMetricsTest, SourceBaselineLeading) {
  TextObject text = frozen_paragraph(TextLineSpacingType::kExact, 14, {.word_line_gap = 1.0f});
  text.lines[0].rect = {10, 88, 30, 104};  // baseline 100: 240 above, 80 below
  const auto leading = resolve_docx_line_box_leading(&text, &text.lines[0]);
  int64_t above = 0;
  int64_t below = 0;
  ASSERT_TRUE(resolve_docx_source_baseline_line_leading(&text.lines[0], leading, &above, &below));
  EXPECT_EQ(above, -40);  // Word's 200 above the baseline
  EXPECT_EQ(below, 0);
  EXPECT_FALSE(resolve_docx_source_baseline_line_leading(nullptr, leading, &above, &below));
  EXPECT_FALSE(resolve_docx_source_baseline_line_leading(&text.lines[0], {}, &above, &below));
}

TEST(DocxLineMetricsTest, InlineDrawingExtraHeight) {
  TextObject text = frozen_paragraph(TextLineSpacingType::kExact, 14, {.word_line_gap = 2.0f});
  ImageObject image;
  image.rect = {40, 75, 60, 105};  // 30 pt against 9 + 1 pt
  text.images.push_back(image);
  EXPECT_EQ(resolve_docx_inline_drawing_extra_height_twips(text), 400);
  text.images[0].rect = {40, 95, 60, 100};  // shorter than the ascent
  EXPECT_EQ(resolve_docx_inline_drawing_extra_height_twips(text), 0);
  text.images[0].rect = {40, 300, 60, 330};  // on no line
  EXPECT_EQ(resolve_docx_inline_drawing_extra_height_twips(text), 0);
}

}  // namespace
}  // namespace morvent::core::docx_line_metrics
