/*
 * Builds small text, list, table and image objects and checks the geometry that DOCX flow layout
 * reads from them: whether an object takes part in the flow, its space before, its extent, source
 * ink, baselines and visual height. The shared builders place a run by its baseline, so a run of
 * size 10 on baseline 110 gets a box of 102..112, and many of the expected numbers follow from
 * that. OCR runs carry an index that is looked up in an ink map, while native runs are measured
 * from their glyph metrics.
 */
#include "analysis/page_layout/docx/docx_flow_geometry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/page_layout/docx/docx_flow_builders.h"

namespace morvent::core::docx_flow_geometry {
namespace {

using nimbel::common::ObjectType;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextLineSpacingType;
using nimbel::common::TextSpan;
using testing::docx_flow::line_of;
using testing::docx_flow::ocr_run_at;
using testing::docx_flow::paragraph;
using testing::docx_flow::run_at;
using testing::docx_flow::text_object;

PageObject text_of(std::vector<TextSpan> spans) {
  return text_object(paragraph({line_of(std::move(spans))}, TextLineSpacingType::kExact, 12));
}

// The space before is stored whatever the mode is, so a 0 read back later shows that the mode
// ruled it out and not that the value was missing.
PageObject image_in_mode(int32_t mode) {
  PageObject object(ObjectType::kFigure, {0, 0, 10, 10}, 1.0f, 1);
  object.get_image()->placement_mode = mode;
  object.get_image()->space_before = 5;
  return object;
}

TEST(DocxFlowGeometryTest, FlowObjects) {
  TextSpan blanks = run_at(" \t ", 0, 10, 10);
  TextSpan overlaid = blanks;
  overlaid.overlays.emplace_back();
  // This span has a glyph but no text, while nbsp_text has text but no glyph, so the two kinds of
  // content are tried apart.
  TextSpan control;
  control.chars.push_back(testing::docx_flow::glyph_at(U'\u0001', 0, 10, 10));
  TextSpan nbsp_text;
  nbsp_text.text = "\xC2\xA0";  // its bytes are above 32 even though no glyph is visible
  struct Case {
    const char* name;
    PageObject object;
    bool flows;
  };
  // Blank text stays in the flow until an overlay run joins it, and even then text bytes above 32
  // in another span keep it in. Of the images, mode 3 flows while modes 0 and 2 do not.
  const Case cases[] = {
      {"blank text", text_of({blanks}), true},
      {"blank text with an overlay run", text_of({blanks, overlaid}), false},
      {"control character", text_of({control}), true},
      {"text bytes above 32", text_of({nbsp_text, overlaid}), true},
      {"no lines", text_object({}), true},
      {"list", testing::docx_flow::list_object({0, 0, 10, 10}), true},
      {"table", PageObject(ObjectType::kStandardTable, {0, 0, 10, 10}, 1.0f, 1), true},
      {"in-flow image", image_in_mode(3), true},
      {"anchored image", image_in_mode(0), false},
      {"inline-span image", image_in_mode(2), false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_docx_flow_object(c.object), c.flows) << c.name;
  EXPECT_EQ(get_docx_flow_before_space(image_in_mode(3)), 5.0f);
  EXPECT_EQ(get_docx_flow_before_space(image_in_mode(1)), 0.0f);
}

TEST(DocxFlowGeometryTest, ListBeforeSpaceComesFromTheFirstItemWithLines) {
  PageObject object = testing::docx_flow::list_object({0, 0, 100, 100});
  auto* list = object.get_list();
  list->space_before = 4;
  object.space_before = 3;
  // List 4, object 3 and items 7 and 9 all differ, so an expected value tells which field supplied
  // it.
  list->item_objects.resize(2);
  list->item_objects[0].space_before = 7;
  list->item_objects[1].space_before = 9;
  EXPECT_EQ(get_docx_flow_before_space(object), 4.0f) << "no item has lines";
  // Clearing zeroes the object's and the list's own space but leaves the items alone, because
  // neither has lines and so neither supplied the value.
  clear_docx_flow_before_space(object);
  EXPECT_EQ(object.space_before, 0.0f);
  EXPECT_EQ(list->space_before, 0.0f);
  EXPECT_EQ(list->item_objects[0].space_before, 7.0f);
  EXPECT_EQ(list->item_objects[1].space_before, 9.0f);

  list->space_before = 4;
  // With a line, item 1 supplies the space: its 9 wins over the list's 4 and over the 7 of item 0,
  // which still has no lines. Clearing must then reach item 1 too, or its space would survive.
  list->item_objects[1].lines.push_back(line_of({run_at("a", 0, 10, 10)}));
  EXPECT_EQ(get_docx_flow_before_space(object), 9.0f);
  clear_docx_flow_before_space(object);
  EXPECT_EQ(list->space_before, 0.0f);
  EXPECT_EQ(list->item_objects[0].space_before, 7.0f);
  EXPECT_EQ(list->item_objects[1].space_before, 0.0f);
}

TEST(DocxFlowGeometryTest, ListFlowExtentFallsBackToTheBoxPerItem) {
  PageObject object = testing::docx_flow::list_object({0, 50, 100, 300});
  auto* list = object.get_list();
  list->body.lines.push_back(line_of({run_at("a", 0, 110, 10)}));  // 102..112
  list->item_objects.resize(2);
  list->item_objects[0].lines.push_back(line_of({run_at("b", 0, 200, 10)}));  // 192..202
  // The top is the smallest of 102 (body), 192 (first item) and 50 (box, for the empty item); the
  // bottom is the largest of 112, 202 and 300.
  EXPECT_EQ(get_docx_flow_top(object), 50.0f) << "the item without lines stands for the box top";
  EXPECT_EQ(get_docx_flow_bottom(object), 300.0f);
  // Without source ink the lines' boxes stand; the item without lines takes the flow extent.
  EXPECT_EQ(get_docx_flow_source_ink(object, {}).top, 50.0f);
  EXPECT_EQ(get_docx_flow_source_ink(object, {}).bottom, 300.0f);
  list->item_objects[1].lines.push_back(line_of({run_at("c", 0, 250, 10)}));  // 242..252
  // Now that both items have lines the box drops out, leaving 102 from the body and 252 from the
  // second item.
  EXPECT_EQ(get_docx_flow_top(object), 102.0f);
  EXPECT_EQ(get_docx_flow_bottom(object), 252.0f);
  EXPECT_EQ(get_docx_flow_source_ink(object, {}).top, 102.0f);
  EXPECT_EQ(get_docx_flow_source_ink(object, {}).bottom, 252.0f);
  EXPECT_EQ(get_docx_flow_top(PageObject(ObjectType::kFigure, {5, 6, 7, 8}, 1.0f, 1)), 6.0f);
}

TEST(DocxFlowGeometryTest, SourceInkRectOfOcrAndNativeLines) {
  const utils::OcrInkRects ink{{1, {10, 20, 50, 34}}, {2, {60, 18, 90, 33}}, {3, {0, 0, 0, 0}}};
  TextLine ocr = line_of({ocr_run_at("ab", 10, 30, 12, 1), ocr_run_at("cd", 60, 30, 12, 2)});
  // Starts as the opposite of the expected answer, so the check also proves that the call writes
  // the flag.
  bool from_glyphs = true;
  // The result is the union of both ink boxes: left 10 and bottom 34 come from index 1, top 18 and
  // right 90 from index 2.
  EXPECT_EQ(get_text_line_source_ink_rect(ocr, ink, &from_glyphs), (Rect{10, 18, 90, 34}));
  EXPECT_FALSE(from_glyphs);

  TextLine mixed = ocr;
  mixed.spans.push_back(run_at("e", 100, 30, 12));
  EXPECT_EQ(get_text_line_source_ink_rect(mixed, ink), mixed.rect) << "a native glyph beside OCR ink";
  // Index 3 is in the map but its box is empty, which counts as having no ink.
  TextLine unknown = line_of({ocr_run_at("ab", 10, 30, 12, 3)});
  EXPECT_EQ(get_text_line_source_ink_rect(unknown, ink), unknown.rect) << "invalid ink box";

  // Baseline 100, descent -2, source size 10: bottom 102, top 92.
  TextSpan native = run_at("xy", 20, 100, 10);
  for (auto& c : native.chars) c.descent = -2.0f;
  TextLine line = line_of({native});
  // The line box differs from the glyph range on purpose: the result keeps its left 15 and right
  // 40 but takes top and bottom from the glyphs.
  line.rect = {15, 95, 40, 101};
  EXPECT_EQ(get_text_line_source_ink_rect(line, {}, &from_glyphs), (Rect{15, 92, 40, 102}));
  EXPECT_TRUE(from_glyphs);

  // The top is the bottom less the source size (102 - 10 = 92), so without a size the glyph range
  // cannot be formed.
  line.spans[0].extracted_font_size = 0.0f;
  EXPECT_EQ(get_text_line_source_ink_rect(line, {}, &from_glyphs), line.rect) << "no source size";
  EXPECT_FALSE(from_glyphs);
}

TEST(DocxFlowGeometryTest, SourceInkTopTakesTheHighestLine) {
  const utils::OcrInkRects ink{{1, {10, 20, 50, 34}}, {2, {10, 44, 50, 58}}};
  PageObject object = text_object(paragraph({line_of({ocr_run_at("ab", 10, 30, 12, 1)}),
                                             line_of({ocr_run_at("cd", 10, 54, 12, 2)})},
                                            TextLineSpacingType::kExact, 24));
  EXPECT_EQ(get_docx_flow_source_ink(object, ink).top, 20.0f);
  EXPECT_EQ(get_docx_flow_source_ink(object, ink).bottom, 58.0f);
}

TEST(DocxFlowGeometryTest, SourceBaselineIsTheUpperMedian) {
  TextLine line;
  // Sorted, the baselines are 10, 11, 12, 13; of the two middle values the upper one is taken, not
  // their average of 11.5.
  for (float y : {13.0f, 10.0f, 12.0f, 11.0f}) line.spans.push_back(run_at("a", 0, y, 10));
  float baseline = 0.0f;
  ASSERT_TRUE(resolve_docx_source_line_baseline(line, &baseline));
  EXPECT_EQ(baseline, 12.0f);

  line.spans[0].is_ocr = true;  // 13 no longer counts: 10, 11, 12
  ASSERT_TRUE(resolve_docx_source_line_baseline(line, &baseline));
  EXPECT_EQ(baseline, 11.0f);

  // Blanks supply no baseline, so the call fails although the run itself sits at 10.
  TextLine blank = line_of({run_at("  ", 0, 10, 10)});
  EXPECT_FALSE(resolve_docx_source_line_baseline(blank, &baseline));
}

TEST(DocxFlowGeometryTest, SingleOcrGlyphInkHeight) {
  const utils::OcrInkRects ink{{4, {0, 100, 10, 112.25f}}};
  int64_t twips = 0;
  // The spaces around the x do not count as glyphs, and 12.25 pt of ink x 20 gives 245 twips.
  EXPECT_TRUE(resolve_single_glyph_ocr_source_ink_height(text_of({ocr_run_at(" x ", 0, 110, 12, 4)}), ink, &twips));
  EXPECT_EQ(twips, 245);
  // Two visible glyphs fail, and so does a lone glyph whose index 5 has no entry in the ink map.
  EXPECT_FALSE(resolve_single_glyph_ocr_source_ink_height(text_of({ocr_run_at("xy", 0, 110, 12, 4)}), ink, &twips));
  EXPECT_FALSE(resolve_single_glyph_ocr_source_ink_height(text_of({ocr_run_at("x", 0, 110, 12, 5)}), ink, &twips));
}

TEST(DocxFlowGeometryTest, VisualHeight) {
  TextLine line = line_of({run_at("ab", 10, 100, 10), run_at("c", 40, 104, 10)});
  EXPECT_EQ(resolve_docx_flow_visual_height(line), 14.0f);  // 92..106
  // An empty line box is replaced by the union of the span boxes, 92..102 and 96..106, which is 14
  // again.
  line.rect = {};
  EXPECT_EQ(resolve_docx_flow_visual_height(line), 14.0f) << "from the span boxes";
  line.spans.clear();
  EXPECT_EQ(resolve_docx_flow_visual_height(line), 0.0f);
}

}  // namespace
}  // namespace morvent::core::docx_flow_geometry
