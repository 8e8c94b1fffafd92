/*
 * Checks the estimated height, in twips (20 to a point), that a page object takes up in the DOCX
 * flow. Paragraphs with a usable spacing rule are summed line by line, and lists add up their
 * paragraphs with the spaces between them; where that sum cannot be formed, the object's box
 * height stands in. The baseline drift tests cover the correction for lists, the exported line
 * pitch less the source baseline distance, which the box fallback adds in the last test.
 */
#include "analysis/page_layout/docx/docx_flow_height.h"

#include <gtest/gtest.h>

#include <vector>

#include "analysis/page_layout/docx/docx_flow_builders.h"

namespace morvent::core::docx_flow_height {
namespace {

using nimbel::common::ObjectType;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextLineSpacingType;
using nimbel::common::TextObject;
using testing::docx_flow::line_of;
using testing::docx_flow::ocr_run_at;
using testing::docx_flow::paragraph;
using testing::docx_flow::run_at;
using testing::docx_flow::text_object;

// Native lines with their baselines at the given y, font size 10 and dominant height `height`.
TextObject lines_at(const std::vector<float>& baselines, TextLineSpacingType rule, float value, float height = 10) {
  std::vector<TextLine> lines;
  for (float y : baselines) {
    auto span = run_at("ab", 0, y, 10);
    // Kept apart from the font size of 10 so that a test can tell which of the two sets the pitch
    // of kMultiple lines.
    span.style.line_height = height;
    lines.push_back(line_of({span}));
  }
  return paragraph(std::move(lines), rule, value);
}

PageObject boxed(TextObject text, const Rect& box) {
  PageObject object = text_object(std::move(text));
  // The box goes on the object alone; the text keeps the rect its builder gave it.
  object.rect = box;
  return object;
}

PageObject list_of(std::vector<TextObject> items, const Rect& box) {
  PageObject object = testing::docx_flow::list_object(box);
  object.get_list()->item_objects = std::move(items);
  return object;
}

TEST(DocxFlowHeightTest, TextParagraphs) {
  const Rect short_box{0, 100, 100, 130};  // 600 twips
  const Rect tall_box{0, 100, 100, 140};   // 800 twips
  struct Case {
    const char* name;
    PageObject object;
    bool raise;
    int64_t twips;
  };
  // Exact lines give 3 x 14 x 20 = 840, above the 600 of their box. Multiple lines give 2 x 12.3 x
  // 20 = 492, and the raise flag lifts that to the 800 of the box. A zero exact value, an unknown
  // rule or a paragraph without lines uses the box, and a box whose bottom lies above its top
  // counts as 0, not as a negative height.
  const Case cases[] = {
      {"exact lines ignore the box", boxed(lines_at({110, 124, 138}, TextLineSpacingType::kExact, 14), short_box), true,
       840},
      {"multiple lines", boxed(lines_at({110, 122}, TextLineSpacingType::kMultiple, 1, 12.3f), tall_box), false, 492},
      {"multiple lines raised to the box", boxed(lines_at({110, 122}, TextLineSpacingType::kMultiple, 1, 12.3f), tall_box),
       true, 800},
      {"exact without a value: the box", boxed(lines_at({110}, TextLineSpacingType::kExact, 0, 12), short_box), false,
       600},
      {"unknown rule", boxed(lines_at({110}, static_cast<TextLineSpacingType>(3), 1), short_box), false, 600},
      {"no lines", boxed(TextObject{}, short_box), false, 600},
      {"table", PageObject(ObjectType::kStandardTable, tall_box, 1.0f, 1), false, 800},
      {"invalid box", PageObject(ObjectType::kFigure, Rect{0, 10, 0, 5}, 1.0f, 1), false, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(estimate_docx_flow_object_height_twips_impl(c.object, c.raise), c.twips) << c.name;
}

TEST(DocxFlowHeightTest, ListParagraphsAddTheirSpacesBefore) {
  TextObject second = lines_at({130}, TextLineSpacingType::kExact, 12);
  second.space_before = 6;
  TextObject first = lines_at({110}, TextLineSpacingType::kExact, 12);
  first.space_before = 50;  // the first contributing paragraph's space is not counted
  // The empty paragraph in the middle adds nothing and does not force the box fallback either.
  const PageObject list = list_of({first, TextObject{}, second}, {0, 100, 100, 200});
  EXPECT_EQ(estimate_docx_flow_object_height_twips_impl(list, false), 240 + (240 + 120));

  TextObject odd_rule = second;
  odd_rule.line_spacing_type = static_cast<TextLineSpacingType>(3);
  // One paragraph with an unknown rule spoils the whole sum, so the 240 twips of the first item
  // are dropped too and the 100 pt box gives 2000.
  EXPECT_EQ(estimate_docx_flow_object_height_twips_impl(list_of({first, odd_rule}, {0, 100, 100, 200}), false), 2000)
      << "falls back to the box";

  PageObject continued = list_of({first}, {0, 100, 100, 200});
  // Continuation paragraphs in item_groups are summed like items, with their space before: 240 +
  // 240 + 120 = 600.
  continued.get_list()->item_groups = {{second}};
  EXPECT_EQ(estimate_docx_flow_object_height_twips_impl(continued, false), 600);
}

TEST(DocxFlowHeightTest, BaselineDrift) {
  // Four lines: source baselines 100 to 139 (780 twips) against 3 x 12 pt (720 twips).
  const TextObject item = lines_at({100, 113, 126, 139}, TextLineSpacingType::kExact, 12);
  // Starts at 5 because the call adds to the running total; an overwritten total would come out as
  // -60 instead of -55.
  int64_t drift = 5;
  bool contributed = false;
  ASSERT_TRUE(append_docx_internal_baseline_drift(item, 12, &drift, &contributed));
  EXPECT_EQ(drift, 5 - 60);
  EXPECT_TRUE(contributed);

  TextObject one_line = lines_at({100}, TextLineSpacingType::kExact, 12);
  contributed = false;
  // One line has no baseline distance to compare. That is a success without a contribution, unlike
  // the failure below.
  EXPECT_TRUE(append_docx_internal_baseline_drift(one_line, 12, &drift, &contributed));
  EXPECT_FALSE(contributed);

  TextObject ocr = item;
  // A single OCR run on one line is enough to fail the paragraph, and through it the whole list,
  // even though native runs remain on that line.
  ocr.lines[2].spans.push_back(ocr_run_at("c", 50, 126, 10, 9));
  EXPECT_FALSE(append_docx_internal_baseline_drift(ocr, 12, &drift, &contributed));
  PageObject ocr_list = list_of({ocr}, {0, 90, 100, 150});
  EXPECT_FALSE(resolve_docx_list_internal_baseline_drift_twips(*ocr_list.get_list(), &drift));
}

TEST(DocxFlowHeightTest, ListFallbackAddsAPositiveDrift) {
  // Lines 10 pt apart at a 12 pt pitch: 480 - 400 = +80 twips; the rule-3 continuation stops the paragraph sum.
  TextObject item = lines_at({100, 110, 120}, TextLineSpacingType::kExact, 12);
  TextObject odd_rule = lines_at({140}, static_cast<TextLineSpacingType>(3), 12);
  PageObject list = list_of({item}, {0, 90, 100, 150});  // 1200 twips
  list.get_list()->item_groups = {{odd_rule}};
  int64_t drift = 0;
  ASSERT_TRUE(resolve_docx_list_internal_baseline_drift_twips(*list.get_list(), &drift));
  EXPECT_EQ(drift, 80);
  // The box gives 60 x 20 = 1200 twips and the drift of 80 is added on top.
  EXPECT_EQ(estimate_docx_flow_object_height_twips_impl(list, false), 1280);
}

}  // namespace
}  // namespace morvent::core::docx_flow_height
