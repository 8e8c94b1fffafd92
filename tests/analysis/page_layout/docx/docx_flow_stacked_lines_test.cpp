#include "analysis/page_layout/docx/docx_flow_stacked_lines.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "analysis/page_layout/docx/docx_flow_builders.h"
#include "analysis/page_layout/page_layout.h"
#include "model/page.h"

namespace morvent::core::docx_flow_stacked_lines {
namespace {

using nimbel::common::Column;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::TextLineSpacingType;
using testing::docx_flow::line_of;
using testing::docx_flow::paragraph;
using testing::docx_flow::run_at;
using testing::docx_flow::text_object;

// One exact 12 pt line whose source top is near `top`.
PageObject line_at(float top) {
  return text_object(paragraph({line_of({run_at("text", 72, top + 10.0f, 10)})}, TextLineSpacingType::kExact, 12));
}

// 13 lines one below the other from 30 pt, then one line at `last_top`, on a page `height` pt
// tall with 20 pt margins.
Page page_of_lines(float height, float last_top) {
  Page page;
  page.page_height = height;
  page.top_margin = page.bottom_margin = 20;
  auto& section = page.sections.emplace_back();
  section.rect = {72, 20, 300, height - 20};
  Column& column = section.columns.emplace_back();
  column.rect = section.rect;
  for (int i = 0; i < 13; ++i) column.objects.push_back(line_at(30.0f + 12.0f * static_cast<float>(i)));
  column.objects.push_back(line_at(last_top));
  return page;
}

float line_height(const Page& page, std::size_t index) {
  return page.sections[0].columns[0].objects[index].get_text()->line_spacing;
}

// Only a line the source stacks over the one above gives back its overlap, at most half its
// height, and only as much as the page overflows.
TEST(DocxFlowStackedLinesTest, OverlappingLinesGiveBackTheOverflow) {
  struct Case {
    const char* name;
    float page_height, last_top, last_height;
  };
  const Case cases[] = {
      {"a flow that fits keeps its lines", 220, 174, 12},             // 14 x 240 = 3360 of 3394
      {"a line below the flow keeps its height", 203, 186, 12},      // nothing overlaps
      {"an overlapping line gives the overflow", 203, 174, 6.7f},    // 3360 - 3254 = 106 twips
      {"an overlapping line keeps half its height", 190, 174, 6},  // 3360 - 2994 = 366 twips
  };
  for (const auto& c : cases) {
    Page page = page_of_lines(c.page_height, c.last_top);
    PageLayout::fit_docx_page_flow_to_export_sections(page);
    EXPECT_NEAR(line_height(page, 13), c.last_height, 1e-4f) << c.name;
    for (std::size_t i = 0; i < 13; ++i) EXPECT_FLOAT_EQ(line_height(page, i), 12) << c.name << " line " << i;
  }
}

TEST(DocxFlowStackedLinesTest, AccountListsOnlyStackedOneLineParagraphs) {
  Page page = page_of_lines(203, 174);
  Column& column = page.sections[0].columns[0];
  const DocxFlowColumnAccount account = account_docx_column_stacked_lines(column);
  EXPECT_EQ(account.flow_height, 14 * 240);
  ASSERT_EQ(account.whitespace.size(), 1u);
  EXPECT_EQ(account.whitespace[0].spacer, column.objects[13].get_text());
  EXPECT_EQ(account.shrinkable, 120);
}

}  // namespace
}  // namespace morvent::core::docx_flow_stacked_lines
