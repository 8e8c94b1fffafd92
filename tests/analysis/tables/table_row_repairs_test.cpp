// Grid repairs for spreadsheet output: stacked paragraphs split into rows, and small defects of
// scanned grids mended from the raster.
#include "analysis/tables/table_row_repairs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <opencv2/imgproc.hpp>

#include "analysis/tables/table_builders.h"
#include "analysis/tables/table_parser.h"

namespace table_row_repairs {
namespace {

using morvent::core::normalize_multiline_table_rows;
using morvent::core::repair_small_scan_table_grid_anomalies;
using morvent::core::scan_horizontal_line_ratio;
using morvent::core::TableParser;
using morvent::testing::grid_table;
using morvent::testing::text_span;
using nimbel::common::CellPosition;
using nimbel::common::Color;
using nimbel::common::Rect;
using nimbel::common::TableObject;
using nimbel::common::TextObject;

// One line with one span, all sharing the same box, so the text geometry equals the paragraph's.
TextObject paragraph(const Rect& box) {
  TextObject p;
  p.rect = box;
  p.lines.emplace_back().spans.push_back(text_span("x", box));
  return p;
}

// One row of three 100 pt cells, 30 pt high, holding `counts` paragraphs stacked at 102-112
// and 118-128 (and 110-120 for an overlapping second one).
TableObject stacked_row(const std::vector<int>& counts, bool overlapping = false) {
  // The table's width follows the number of counts: three counts give a box from 100 to 400.
  TableObject table = grid_table({100, 100, 100 + 100.0f * static_cast<float>(counts.size()), 130}, 1,
                                 static_cast<int>(counts.size()));
  for (std::size_t i = 0; i < counts.size(); ++i) {
    const float left = 100.0f + 100.0f * static_cast<float>(i);
    std::vector<TextObject> cell;
    if (counts[i] >= 1) cell.push_back(paragraph({left + 2, 102, left + 50, 112}));
    // The first paragraph ends at 112. The normal second one starts below it at 118, the
    // overlapping one at 110.
    if (counts[i] >= 2) cell.push_back(paragraph({left + 2, overlapping ? 110.0f : 118.0f, left + 50, overlapping ? 120.0f : 128.0f}));
    table.cell_texts.push_back(cell);
  }
  // One fully transparent colour per cell, so the cells count as uncoloured and the list stays in
  // step with the cells.
  table.cell_colors.assign(counts.size(), Color{0, 0, 0, 0});
  return table;
}

TEST(MultilineRowsTest, RowOfMostlyStackedCellsSplitsIntoOneRowPerParagraph) {
  // Two of the three cells hold two paragraphs, which is enough for the row to be split.
  TableObject table = stacked_row({2, 2, 1});
  TableParser::build_physical_cells(table);
  normalize_multiline_table_rows(table);
  EXPECT_EQ(table.rows, 2);
  // The 30 pt row is cut at 115, which is both its middle and the centre of the gap from 112 to
  // 118.
  EXPECT_EQ(table.height_of_rows, (std::vector<int32_t>{15, 15}));
  ASSERT_EQ(table.table_cells.size(), 5u);
  ASSERT_EQ(table.cell_texts.size(), 5u);
  ASSERT_EQ(table.cell_colors.size(), 5u);
  // The two halves of a split cell stay next to each other in the list, so the order runs column
  // by column here. The third cell has a single paragraph and spans both new rows instead of being
  // cut.
  const std::vector<std::pair<CellPosition, Rect>> expected{{{1, 1, 1, 1}, {100, 100, 200, 115}},
                                                            {{2, 2, 1, 1}, {100, 115, 200, 130}},
                                                            {{1, 1, 2, 2}, {200, 100, 300, 115}},
                                                            {{2, 2, 2, 2}, {200, 115, 300, 130}},
                                                            {{1, 2, 3, 3}, {300, 100, 400, 130}}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const auto& [p, box] = table.table_cells[i];
    EXPECT_EQ(p.start_row, expected[i].first.start_row) << i;
    EXPECT_EQ(p.end_row, expected[i].first.end_row) << i;
    EXPECT_EQ(p.start_col, expected[i].first.start_col) << i;
    EXPECT_EQ(box, expected[i].second) << i;
    EXPECT_EQ(table.cell_texts[i].size(), 1u) << i;
  }
  // The lower half must have received the lower paragraph, the one that starts at 118.
  EXPECT_FLOAT_EQ(table.cell_texts[1][0].rect.top, 118.0f);
  // Nothing that describes the old one-row grid may be left behind.
  EXPECT_TRUE(table.merged_rects.empty());
  EXPECT_TRUE(table.col_borders.empty());
}

TEST(MultilineRowsTest, RowsWithoutCleanStackedParagraphsStay) {
  struct Case {
    const char* name;
    TableObject table;
  };
  TableObject coloured = stacked_row({2, 2, 1, 1});
  // Three opaque colours and one white cell: the fills speak for a real row, so the stacked text
  // in it must not cut it.
  coloured.cell_colors = {{200, 0, 0, 255}, {0, 200, 0, 255}, {0, 0, 200, 255}, {255, 255, 255, 255}};
  const Case cases[] = {{"one stacked cell of four", stacked_row({2, 1, 1, 1})},
                        {"two cells", stacked_row({2, 2})},
                        {"second paragraph starts above the first's bottom", stacked_row({2, 2, 1}, true)},
                        {"three of four cells coloured", coloured}};
  for (const Case& c : cases) {
    // Works on a copy, so the case keeps the cell count from before the call for comparison.
    TableObject table = c.table;
    normalize_multiline_table_rows(table);
    EXPECT_EQ(table.rows, 1) << c.name;
    EXPECT_EQ(table.table_cells.size(), c.table.table_cells.size()) << c.name;
  }
}

cv::Mat white_page() { return cv::Mat(200, 200, CV_8UC3, cv::Scalar(255, 255, 255)); }

// A grid of 10 pt cells at the origin with its grid boxes, one paragraph list and colour per cell.
TableObject scanned_grid(int n) {
  // With n = 10 the grid is 100 pt wide and high, so at one pixel per point it fits the 200-pixel
  // page.
  TableObject table = grid_table({0, 0, 10.0f * static_cast<float>(n), 10.0f * static_cast<float>(n)}, n, n);
  table.cell_texts.resize(table.table_cells.size());
  table.cell_colors.assign(table.table_cells.size(), Color{0, 0, 0, 0});
  // Runs once the grid is complete. The tests change table_cells afterwards, so the grid boxes
  // still describe the regular grid while the cells do not.
  TableParser::build_physical_cells(table);
  return table;
}

// In the first column the cells of rows 2-3 and 3-4 both claim row 3.
TableObject doubly_claimed_grid() {
  TableObject table = scanned_grid(10);
  auto& cells = table.table_cells;  // row-major: the first column is every tenth cell
  // Index 10 is row 2 of the first column and now reaches down to y = 30. The next cell starts at
  // y = 20, so both cover the slot of row 3 between 20 and 30.
  cells[10] = {{2, 3, 1, 1}, {0, 10, 10, 30}};
  cells[20] = {{3, 4, 1, 1}, {0, 20, 10, 40}};
  // Removes the old row 4 cell, whose slot the cell of rows 3-4 now covers. Left in, it would be a
  // second double claim.
  cells.erase(cells.begin() + 30);
  // All entries of both lists are alike, so dropping the last one keeps them in step with the 99
  // cells.
  table.cell_texts.pop_back();
  table.cell_colors.pop_back();
  return table;
}

TEST(ScanGridRepairTest, DoublyClaimedGridCellGoesToTheSideOfTheRuling) {
  TableObject table = doubly_claimed_grid();
  cv::Mat raster = white_page();
  // Draws the rule at the lower edge of the disputed slot and leaves the edge at y = 20 blank. A
  // rule below row 3 means that the slot belongs to the upper cell, so the lower one shrinks to
  // row 4 and starts at 30.
  cv::rectangle(raster, {0, 29}, {10, 30}, cv::Scalar(0, 0, 0), cv::FILLED);  // 2 px of the 4 px band
  ASSERT_TRUE(repair_small_scan_table_grid_anomalies(table, raster, 1.0f));
  EXPECT_EQ(table.table_cells[10].first.end_row, 3);
  EXPECT_EQ(table.table_cells[20].first.start_row, 4);
  EXPECT_FLOAT_EQ(table.table_cells[20].second.top, 30.0f);

  TableObject unclear = doubly_claimed_grid();
  const auto before = unclear.table_cells;
  // On blank paper neither edge has a rule, so there is nothing to decide by; the call reports
  // false and leaves the overlap in place.
  EXPECT_FALSE(repair_small_scan_table_grid_anomalies(unclear, white_page(), 1.0f));
  ASSERT_EQ(unclear.table_cells.size(), before.size());
  EXPECT_EQ(unclear.table_cells[20].first.start_row, 3);
}

TEST(ScanGridRepairTest, UnclaimedGridCellsBecomeCellsWithinTheBudget) {
  TableObject one = scanned_grid(5);
  // Index 7 in rows of five is row 2, column 3, which covers x from 20 to 30 and y from 10 to 20.
  one.table_cells.erase(one.table_cells.begin() + 7);
  one.cell_texts.pop_back();
  one.cell_colors.pop_back();
  ASSERT_TRUE(repair_small_scan_table_grid_anomalies(one, white_page(), 1.0f));
  ASSERT_EQ(one.table_cells.size(), 25u);
  // The new cell is appended, not put back at index 7, so after a repair the list is no longer row
  // by row.
  const auto& [p, box] = one.table_cells.back();
  EXPECT_EQ(p.start_row, 2);
  EXPECT_EQ(p.start_col, 3);
  EXPECT_EQ(box, (Rect{20, 10, 30, 20}));
  EXPECT_EQ(one.cell_colors.back().a, 0);  // white paper
  EXPECT_TRUE(one.cell_texts.back().empty());

  TableObject two = scanned_grid(5);
  // Takes out two neighbours, indexes 7 and 8. One gap in 25 slots is repaired, two are too many,
  // and then not even one is filled.
  two.table_cells.erase(two.table_cells.begin() + 7, two.table_cells.begin() + 9);
  two.cell_texts.resize(23);
  two.cell_colors.resize(23);
  EXPECT_FALSE(repair_small_scan_table_grid_anomalies(two, white_page(), 1.0f));
  EXPECT_EQ(two.table_cells.size(), 23u);
}

TEST(ScanGridRepairTest, LineRatioIsTheDarkShareOfTheBand) {
  cv::Mat raster = white_page();
  cv::line(raster, {0, 50}, {199, 50}, cv::Scalar(0, 0, 0), 1);
  // One dark pixel row in a band of three gives 1/3.
  EXPECT_NEAR(scan_horizontal_line_ratio(raster, 1.0f, 0, 100, 50.5f), 1.0f / 3.0f, 1e-6);
  EXPECT_FLOAT_EQ(scan_horizontal_line_ratio(white_page(), 1.0f, 0, 100, 50.5f), 0.0f);
  // Page points at half a pixel each: the band is found at twice the coordinates.
  EXPECT_NEAR(scan_horizontal_line_ratio(raster, 2.0f, 0, 100, 101.0f), 1.0f / 3.0f, 1e-6);
}

}  // namespace
}  // namespace table_row_repairs
