/*
 * Checks the context measured from a reference object for the empty spacer paragraphs of the DOCX
 * flow, and the spacer paragraph built from it. The context holds the leading between Word's line
 * box and the text or ink, along with baselines, line height and a sample span, and its has_ flags
 * separate a measured 0 from an unknown value. make_docx_flow_spacer_object then takes that
 * context, a column, a top and a height to form the paragraph. Frozen runs carry fixed Word
 * metrics, so the expected twips can be worked out by hand.
 */
#include "analysis/page_layout/docx/docx_flow_spacer.h"

#include <gtest/gtest.h>

#include "analysis/page_layout/docx/docx_flow_builders.h"

namespace morvent::core::docx_flow_spacer_cases {
namespace {

using nimbel::common::Column;
using nimbel::common::ObjectType;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextLineSpacingType;
using nimbel::common::TextSpan;
using testing::docx_flow::freeze;
using testing::docx_flow::line_of;
using testing::docx_flow::ocr_run_at;
using testing::docx_flow::paragraph;
using testing::docx_flow::run_at;
using testing::docx_flow::text_object;

TEST(DocxFlowSpacerTest, ImageContextHasZeroLeadings) {
  PageObject image(ObjectType::kFigure, {0, 100, 50, 150}, 1.0f, 1);
  const auto context = make_docx_flow_spacer_context(image, {}, true);
  EXPECT_FALSE(context.text_like);
  EXPECT_FALSE(context.has_span);
  // For an image the gaps are known to be 0, so the flags are set; the baseline, which an image
  // does not have, stays unknown.
  EXPECT_TRUE(context.has_top_leading && context.has_bottom_leading && context.has_first_ink_top_gap &&
              context.has_last_ink_bottom_gap);
  EXPECT_EQ(context.top_leading_twips, 0);
  EXPECT_EQ(context.last_ink_bottom_gap_twips, 0);
  EXPECT_FALSE(context.has_first_baseline);
  EXPECT_TRUE(context.has_source_ink_top_offset);
  EXPECT_EQ(context.source_ink_top_offset_twips, 0);
}

TEST(DocxFlowSpacerTest, LoneOcrGlyphNeedsExtraHeight) {
  // Word box: 220 above and 80 below the baseline (pitch 300), ink 160 above and 20 below:
  // 60 twips of gap on each side leave 180 for a glyph whose source ink is 240 tall.
  TextSpan glyph = ocr_run_at("x", 10, 110, 12, 7);
  // Metrics are in points from the baseline, positive upwards: 11 and 4 pt make the 220 and 80
  // twips of the box, and an ink_bottom of -1 lies 20 twips below the baseline.
  freeze(glyph, {.word_ascent = 11.0f, .word_descent = 4.0f, .ink_top = 8.0f, .ink_bottom = -1.0f});
  const PageObject object = text_object(paragraph({line_of({glyph})}, TextLineSpacingType::kSingle, 1));
  // Key 7 matches the index given to the OCR run; the box is 12 pt tall, which gives the 240 twips
  // of source ink.
  const utils::OcrInkRects ink{{7, {10, 98, 16, 110}}};

  const auto context = make_docx_flow_spacer_context(object, ink, true);
  ASSERT_TRUE(context.has_single_glyph_extra);
  // The glyph needs 240 twips and has 300 - 60 - 60 = 180, so 60 are missing.
  EXPECT_EQ(context.single_glyph_extra_twips, 60);
  EXPECT_EQ(context.top_leading_twips, 60);
  EXPECT_EQ(context.bottom_leading_twips, 60);
  EXPECT_FLOAT_EQ(context.line_height, 15.0f);
  EXPECT_FALSE(context.has_first_baseline) << "OCR ink, not glyph metrics";
  // The same glyph and ink yield no extra when the last argument is false.
  EXPECT_FALSE(make_docx_flow_spacer_context(object, ink, false).has_single_glyph_extra);
}

TEST(DocxFlowSpacerTest, NativeGlyphLineTakesTheEmBoxGap) {
  TextSpan run = run_at("ab", 10, 100, 12);
  run.style.font_family = "Serif";
  freeze(run, {.word_line_gap = 1.0f});  // exact 14 pt: 200 above, 80 below; em 180 and 60
  const PageObject object = text_object(paragraph({line_of({run})}, TextLineSpacingType::kExact, 14));

  const auto context = make_docx_flow_spacer_context(object, {}, true);
  ASSERT_TRUE(context.has_span);
  EXPECT_EQ(context.span.style.font_family, "Serif");
  EXPECT_TRUE(context.text_like);
  // Both leadings are measured to the em box here: 200 - 180 above and 80 - 60 below.
  EXPECT_EQ(context.top_leading_twips, 20);
  EXPECT_EQ(context.bottom_leading_twips, 20);
  // The ink gaps are larger than the leadings because the ink is smaller than the em box: it
  // reaches 200 - 60 = 140 twips above the baseline and 80 - 40 = 40 below.
  EXPECT_EQ(context.first_ink_top_gap_twips, 60);
  EXPECT_EQ(context.last_ink_bottom_gap_twips, 40);
  // With a single line the first and last baselines coincide at 100 pt x 20.
  EXPECT_EQ(context.first_baseline_twips, 2000);
  EXPECT_EQ(context.last_baseline_twips, 2000);
  EXPECT_EQ(context.first_line_above_twips, 200);
  EXPECT_EQ(context.last_line_below_twips, 80);
  EXPECT_FLOAT_EQ(context.line_height, 14.0f);
  EXPECT_FALSE(context.exact_ocr_flow);
}

// A one-line exact 14 pt paragraph on the baseline at y whose run rises `ascent` points.
nimbel::common::TextObject frozen_line(float y, float ascent) {
  TextSpan run = run_at("ab", 10, y, 12);
  // Only the ascent is set; the other metrics keep the defaults of freeze, so a body and a marker
  // built with different ascents differ in nothing else.
  freeze(run, {.word_ascent = ascent});
  return paragraph({line_of({run})}, TextLineSpacingType::kExact, 14);
}

TEST(DocxFlowSpacerTest, ListMarkersWidenTheEdgeLineBoxes) {
  // Body runs: 180 above, 60 below; markers 240 above. Exact 14 pt (280 twips) with a marker
  // splits 230 / 50, without one 200 / 80.
  PageObject object = testing::docx_flow::list_object({0, 80, 200, 160});
  auto* list = object.get_list();
  list->item_objects = {frozen_line(100, 9), frozen_line(130, 9)};
  // Markers raise the natural box to 240 + 60 = 300 twips, 20 more than the exact 280, and each
  // side loses half: 230 and 50. Without a marker, 180 + 60 = 240 leaves 40 spare, and each side
  // gains half: 200 and 80.
  list->marker_objects = {frozen_line(100, 12), frozen_line(130, 12)};
  auto context = make_docx_flow_spacer_context(object, {}, true);
  EXPECT_EQ(context.first_line_above_twips, 230);
  EXPECT_EQ(context.top_leading_twips, 50);  // 230 - 180 of the em box
  EXPECT_EQ(context.last_line_below_twips, 50);
  EXPECT_FALSE(context.has_list_baseline_drift) << "one-line items drift nothing";

  // A two-line last item: no marker on its last line, and 2 x 14 pt against baselines 130 and
  // 150 drifts 280 - 400 twips.
  list->item_objects[1].lines.push_back(frozen_line(150, 9).lines[0]);
  context = make_docx_flow_spacer_context(object, {}, true);
  // The marker shares the item's first line, so the last line is split without it and has 80 below
  // again.
  EXPECT_EQ(context.last_line_below_twips, 80);
  ASSERT_TRUE(context.has_list_baseline_drift);
  EXPECT_EQ(context.list_baseline_drift_twips, -120);
}

TEST(DocxFlowSpacerTest, WithoutBaselineTheTopLeadingIsTheLineHeightExcess) {
  struct Case {
    const char* name;
    float line_box_height;
    int64_t top_leading;
  };
  // An unplanned OCR line: exact 20 pt flow height, no baseline, no Word line box.
  const Case cases[] = {{"line shorter than the flow", 12, 160}, {"line taller than the flow", 25, 0}};
  for (const auto& c : cases) {
    auto line = line_of({ocr_run_at("ab", 10, 100, 12, 3)});
    // Changes the line box alone; the run keeps its size of 12, so the result can be traced to the
    // box.
    line.rect.bottom = line.rect.top + c.line_box_height;
    const auto context =
        make_docx_flow_spacer_context(text_object(paragraph({line}, TextLineSpacingType::kExact, 20)), {}, true);
    EXPECT_TRUE(context.has_top_leading) << c.name;
    // The flow height is 20 x 20 = 400 twips. A 12 pt box leaves 400 - 240 = 160; a 25 pt box
    // would leave -100, which is cut to 0.
    EXPECT_EQ(context.top_leading_twips, c.top_leading) << c.name;
    EXPECT_TRUE(context.has_bottom_leading) << c.name;
    // The whole excess goes to the top, so the bottom is a known 0 in both cases.
    EXPECT_EQ(context.bottom_leading_twips, 0) << c.name;
    EXPECT_TRUE(context.exact_ocr_flow) << c.name;
  }
}

TEST(DocxFlowSpacerTest, SpacerParagraph) {
  TextSpan run = run_at("ab", 10, 100, 12);
  run.style.font_family = "Serif";
  // Tabs, the OCR flag and the overlay are set on the reference so that the checks below can prove
  // they do not reach the spacer, where they could add content or change how it is measured.
  run.tab_count = 2;
  run.is_ocr = true;
  run.overlays.emplace_back();
  const PageObject reference = text_object(paragraph({line_of({run})}, TextLineSpacingType::kExact, 14));
  const auto context = make_docx_flow_spacer_context(reference, {}, false);
  struct Case {
    const char* name;
    Rect column;
    float left, right;
  };
  // An empty column rect has no width to offer, so the spacer takes the reference's sides, 10 and
  // 22: two glyphs of 6 pt each from x = 10.
  const Case cases[] = {{"column width", {50, 0, 300, 800}, 50, 300}, {"reference width", {}, 10, 22}};
  for (const auto& c : cases) {
    Column column;
    column.rect = c.column;
    const PageObject spacer = make_docx_flow_spacer_object(column, reference, context, 200, 7.5f);
    const Rect box{c.left, 200, c.right, 207.5f};
    EXPECT_EQ(spacer.rect, box) << c.name;
    const auto* text = spacer.get_text();
    ASSERT_NE(text, nullptr) << c.name;
    EXPECT_TRUE(is_docx_flow_spacer(*text)) << c.name;
    EXPECT_EQ(text->rect, box) << c.name;
    // The exact rule with the height as its value fixes the paragraph at 7.5 pt; the other tests
    // rely on reading a spacer's height back from line_spacing.
    EXPECT_EQ(text->line_spacing_type, TextLineSpacingType::kExact) << c.name;
    EXPECT_EQ(text->line_spacing, 7.5f) << c.name;
    ASSERT_EQ(text->lines.size(), 1u) << c.name;
    // The spacer keeps one span although it has no text, because the span carries the font style.
    ASSERT_EQ(text->lines[0].spans.size(), 1u) << c.name;
    const TextSpan& empty = text->lines[0].spans[0];
    EXPECT_EQ(empty.style.font_family, "Serif") << c.name;
    EXPECT_TRUE(empty.text.empty() && empty.chars.empty() && empty.overlays.empty()) << c.name;
    EXPECT_FALSE(empty.is_ocr) << c.name;
    EXPECT_EQ(empty.tab_count, 0) << c.name;
    EXPECT_EQ(empty.source_index, -1) << c.name;
    // The span's line height follows the spacer's height, not the 14 pt lines of the reference.
    EXPECT_EQ(empty.style.line_height, 7.5f) << c.name;
    EXPECT_EQ(empty.rect, box) << c.name;
  }
}

}  // namespace
}  // namespace morvent::core::docx_flow_spacer_cases
