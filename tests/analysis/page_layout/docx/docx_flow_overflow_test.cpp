#include "analysis/page_layout/docx/docx_flow_overflow.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "analysis/page_layout/docx/docx_flow_builders.h"
#include "analysis/page_layout/docx/docx_flow_geometry.h"
#include "analysis/page_layout/docx/docx_flow_spacer.h"
#include "analysis/page_layout/page_layout.h"
#include "docx/maker/docx_table_test_support.h"
#include "model/page.h"

namespace morvent::core::docx_flow_overflow_cases {
namespace {

using nimbel::common::Column;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Section;
using nimbel::common::TextLineSpacingType;
using testing::docx_flow::line_of;
using testing::docx_flow::paragraph;
using testing::docx_flow::run_at;
using testing::docx_flow::text_object;

// A paragraph of `lines` exact 12 pt lines starting at `top`, with a space before in points.
PageObject body_text(float top, int lines, float before) {
  std::vector<nimbel::common::TextLine> rows;
  for (int i = 0; i < lines; ++i) rows.push_back(line_of({run_at("text", 72, top + 10.0f + 12.0f * i, 10)}));
  PageObject object = text_object(paragraph(std::move(rows), TextLineSpacingType::kExact, 12));
  set_docx_flow_before_space(object, before);
  return object;
}

PageObject spacer(const Column& column, float top, float height) {
  const PageObject reference = body_text(top, 1, 0);
  return make_docx_flow_spacer_object(column, reference, make_docx_flow_spacer_context(reference, {}, false), top,
                                      height);
}

Column column_at(float top, float bottom) {
  Column column;
  column.rect = {72, top, 300, bottom};
  return column;
}

float spacer_height(const PageObject& object) { return object.get_text()->line_spacing; }

TEST(DocxFlowOverflowTest, RoundingReserveGrowsWithSectionsAndColumns) {
  struct Case {
    const char* name;
    std::vector<std::size_t> columns;  // per section
    int64_t reserve;
  };
  const Case cases[] = {
      {"no section", {}, 6},
      {"one section of one column", {1}, 6},
      {"one section of two columns", {2}, 9},
      {"two one-column sections", {1, 1}, 10},
      {"one section without columns", {0}, 8},
  };
  for (const auto& c : cases) {
    Page page;
    for (std::size_t count : c.columns) page.sections.emplace_back().columns.resize(count);
    EXPECT_EQ(docx_flow_rounding_reserve_twips(page), c.reserve) << c.name;
  }
}

// Spaces before count into the flow and may shrink to 0; spacers count with their height and
// may shrink to 1 pt; objects outside the flow count for nothing.
TEST(DocxFlowOverflowTest, ColumnAccount) {
  Column column = column_at(0, 400);
  column.objects.push_back(body_text(50, 2, 10));     // 480 + 200 before
  column.objects.push_back(spacer(column, 90, 30));   // 600, shrinkable to 20
  column.objects.push_back(spacer(column, 120, 1));   // 20: not shrinkable
  column.objects.push_back(PageObject(nimbel::common::ObjectType::kFigure, {72, 130, 100, 160}, 1.0f, 9));
  const DocxFlowColumnAccount account = account_docx_column_flow(column);
  EXPECT_EQ(account.flow_height, 480 + 200 + 600 + 20);
  EXPECT_EQ(account.shrinkable, 200 + 580);
  EXPECT_EQ(account.table_excess, 0);
  ASSERT_EQ(account.whitespace.size(), 2u);
  EXPECT_EQ(account.whitespace[0].object, &column.objects[0]);
  EXPECT_EQ(account.whitespace[1].spacer, column.objects[1].get_text());
  EXPECT_EQ(account.whitespace[1].floor, 20);
}

// The last section gives first, its last whitespace first; a spacer keeps 1 pt and what the
// sections cannot give is returned.
TEST(DocxFlowOverflowTest, RebalanceShrinksLastSectionFirst) {
  const auto make_sections = [] {
    std::vector<Section> sections(2);
    for (auto& section : sections) {
      section.columns.push_back(column_at(0, 400));
      Column& column = section.columns.back();
      column.objects.push_back(body_text(50, 1, 10));    // before 200
      column.objects.push_back(spacer(column, 80, 15));  // 300, gives up to 280
    }
    return sections;
  };
  struct Case {
    const char* name;
    int64_t overflow, rest;
    float first_before, first_spacer, last_before, last_spacer;
  };
  const Case cases[] = {
      {"nothing to do", 0, 0, 10, 15, 10, 15},
      {"the last spacer alone", 100, 0, 10, 15, 10, 10},
      {"the last section", 400, 0, 10, 15, 4, 1},
      {"into the first section", 600, 0, 10, 9, 0, 1},
      {"more than all whitespace", 2000, 2000 - 2 * 480, 0, 1, 0, 1},
  };
  for (const auto& c : cases) {
    std::vector<Section> sections = make_sections();
    EXPECT_EQ(rebalance_docx_section_flow_overflow(sections, c.overflow), c.rest) << c.name;
    const auto& first = sections[0].columns[0].objects;
    const auto& last = sections[1].columns[0].objects;
    EXPECT_FLOAT_EQ(get_docx_flow_before_space(first[0]), c.first_before) << c.name;
    EXPECT_FLOAT_EQ(spacer_height(first[1]), c.first_spacer) << c.name;
    EXPECT_FLOAT_EQ(get_docx_flow_before_space(last[0]), c.last_before) << c.name;
    EXPECT_FLOAT_EQ(first[0].space_before, c.first_before) << c.name;
    EXPECT_FLOAT_EQ(spacer_height(last[1]), c.last_spacer) << c.name;
  }
}

// A page 200 pt tall with 20 pt margins and one column holding `object`.
Page one_column_page(PageObject object) {
  Page page;
  page.page_height = 200;
  page.top_margin = page.bottom_margin = 20;
  Section& section = page.sections.emplace_back();
  section.rect = {72, 20, 300, 180};
  section.columns.push_back(column_at(20, 180));
  section.columns[0].objects.push_back(std::move(object));
  return page;
}

// A page 200 pt tall with 20 pt margins holds 3194 twips of flow (6 kept for rounding).
TEST(DocxFlowOverflowTest, PageFlowFitsItsBody) {
  struct Case {
    const char* name;
    int lines;
    float before, before_out;
  };
  const Case cases[] = {
      {"fits", 12, 10, 10},                     // 2880 + 200 = 3080
      {"overflows by the space before", 13, 10, 3.7f},  // 3120 + 200 - 3194 = 126 twips
  };
  for (const auto& c : cases) {
    Page page = one_column_page(body_text(30, c.lines, c.before));
    PageLayout::fit_docx_page_flow_to_export_sections(page);
    EXPECT_NEAR(get_docx_flow_before_space(page.sections[0].columns[0].objects[0]), c.before_out, 1e-4f) << c.name;
    EXPECT_FLOAT_EQ(page.bottom_margin, 20) << c.name;
  }
}

// A one-cell table whose 140 pt box fits the body, but whose 14 exact lines of 12 pt make
// Word draw it 168 pt tall: the 166 twips past the body's 3194 twips (3360 - 3194) come off
// the bottom margin.
TEST(DocxFlowOverflowTest, TablesGrownInWordLowerTheBottomMargin) {
  using conversion::docx::testing::grid_table;
  struct Case {
    const char* name;
    int lines;
    float bottom_margin;
  };
  const Case cases[] = {
      {"content fits the body", 13, 20},  // 13 x 240 = 3120 twips
      {"content overflows the body", 14, 11.7f},
  };
  for (const auto& c : cases) {
    nimbel::common::TableObject table = grid_table(1, 1);
    table.rect = {72, 30, 122, 170};
    table.height_of_rows = {140};
    nimbel::common::TextObject& cell = table.cell_texts[0][0];
    cell.line_spacing_type = TextLineSpacingType::kExact;
    cell.line_spacing = 12;
    cell.lines.resize(static_cast<std::size_t>(c.lines), cell.lines.front());
    Page page = one_column_page(conversion::docx::testing::table_object(table));
    PageLayout::fit_docx_page_flow_to_export_sections(page);
    EXPECT_FLOAT_EQ(page.bottom_margin, c.bottom_margin) << c.name;
  }
}

}  // namespace
}  // namespace morvent::core::docx_flow_overflow_cases
