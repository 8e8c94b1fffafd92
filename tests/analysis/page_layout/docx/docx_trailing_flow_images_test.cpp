#include "analysis/page_layout/docx/docx_trailing_flow_images.h"

#include <gtest/gtest.h>

#include <vector>

#include "analysis/page_layout/docx/docx_flow_builders.h"
#include "analysis/page_layout/docx/docx_flow_geometry.h"
#include "analysis/page_layout/page_layout.h"
#include "model/page.h"

namespace morvent::core::docx_trailing_flow_images {
namespace {

using nimbel::common::ImageWrapType;
using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::TextLineSpacingType;
using testing::docx_flow::line_of;
using testing::docx_flow::paragraph;
using testing::docx_flow::run_at;
using testing::docx_flow::text_object;

constexpr int32_t kAloneInBand = 3;

PageObject text_at(float top) {
  return text_object(paragraph({line_of({run_at("text", 72, top + 10.0f, 10)})}, TextLineSpacingType::kExact, 12));
}

// A rule across the column standing alone in its band.
PageObject rule_at(float top, ImageWrapType wrap) {
  PageObject object(ObjectType::kFigure, {72, top, 500, top + 2}, 1.0f, 1);
  object.get_image()->placement_mode = kAloneInBand;
  object.get_image()->wrap_type = wrap;
  return object;
}

// A page 792 pt tall whose last section's one column holds `objects`.
Page page_of(std::vector<PageObject> objects) {
  Page page;
  page.page_height = 792;
  page.top_margin = page.bottom_margin = 36;
  auto& section = page.sections.emplace_back();
  section.rect = {72, 36, 540, 756};
  auto& column = section.columns.emplace_back();
  column.rect = section.rect;
  column.objects = std::move(objects);
  return page;
}

std::vector<bool> flow_marks(const Page& page) {
  std::vector<bool> marks;
  for (const PageObject& object : page.sections.back().columns.back().objects) {
    if (object.get_image() != nullptr) marks.push_back(is_docx_flow_object(object));
  }
  return marks;
}

// Images the page anchors leave the flow only where nothing flows after them; an image written
// in a paragraph of its own keeps its place in the flow.
TEST(DocxTrailingFlowImagesTest, OnlyPageAnchoredImagesEndingTheFlowLeaveIt) {
  struct Case {
    const char* name;
    std::vector<PageObject> objects;
    std::vector<bool> in_flow;
  };
  const Case cases[] = {
      {"a rule behind the text ends the flow", {text_at(100), rule_at(740, ImageWrapType::kBehindText)}, {false}},
      {"two rules end the flow",
       {text_at(100), rule_at(730, ImageWrapType::kInFrontOfText), rule_at(740, ImageWrapType::kBehindText)},
       {false, false}},
      {"text after the rule keeps it in the flow",
       {text_at(100), rule_at(300, ImageWrapType::kBehindText), text_at(400)},
       {true}},
      {"a top-and-bottom image keeps its paragraph", {text_at(100), rule_at(740, ImageWrapType::kTopAndBottom)}, {true}},
  };
  for (const Case& c : cases) {
    Page page = page_of(c.objects);
    anchor_docx_trailing_flow_images(page);
    EXPECT_EQ(flow_marks(page), c.in_flow) << c.name;
  }
}

// The flow no longer fills the gap down to a rule at the page foot with spacer lines.
TEST(DocxTrailingFlowImagesTest, NoSpacersLeadToARuleAtThePageFoot) {
  Page page = page_of({text_at(100), rule_at(740, ImageWrapType::kBehindText)});
  PageLayout::materialize_docx_flow_spacers(page, {});
  const auto& flow = page.sections.back().columns.back().objects;
  ASSERT_EQ(flow.size(), 2u);
  EXPECT_NE(flow[0].get_text(), nullptr);
  EXPECT_NE(flow[1].get_image(), nullptr);
}

}  // namespace
}  // namespace morvent::core::docx_trailing_flow_images
