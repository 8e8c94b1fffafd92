/*
 * Checks how ruling lines add rows and columns to a table grid or move a boundary it already has.
 * Each test passes a small grid with rules and text, then reads counts, sizes and cell boxes back
 * from the same table, which is changed in place. Text matters as much as the rules when a column
 * is added. Row and column numbers start at 1, while the cell list is indexed from 0.
 */
#include "analysis/tables/table_grid_split.h"

#include <gtest/gtest.h>

#include "analysis/tables/table_builders.h"
#include "pdf/paths/path_builders.h"

namespace {

using morvent::core::split_table_columns_by_path_lines;
using morvent::core::split_table_rows_by_path_lines;
using morvent::test::rule;
using morvent::testing::grid_table;
using morvent::testing::text_span;
using nimbel::common::Rect;
using nimbel::common::TableObject;

// Rows 0..20, 20..44 and 44..64 (median height 20); two text lines in the middle row.
TableObject three_rows() {
  TableObject table = grid_table({0, 0, 200, 64}, 3, 1);
  // The middle row is 24 high so that a rule at 32 keeps 12 points to both of its edges, more than
  // the minimum of 7 worked out in the cases below.
  table.height_of_rows = {20, 24, 20};
  table.table_cells[1].second = {0, 20, 200, 44};
  table.table_cells[2].second = {0, 44, 200, 64};
  return table;
}

// The lines end at 30 and start again at 34, which leaves a gap for a rule at 32 to run through
// without touching text.
const std::vector<nimbel::common::TextSpan> kMiddleRowText{text_span("ab", {10, 22, 30, 30}),
                                                           text_span("cd", {10, 34, 30, 42})};

TEST(TableRowSplitTest, RuleBetweenTwoTextLinesAddsARow) {
  TableObject table = three_rows();
  // The rule covers 190 of the 200 points of width, or 95 %; one that covers 80 % is refused in
  // the next test.
  split_table_rows_by_path_lines(table, {rule(5, 32, 195, 32)}, kMiddleRowText);
  EXPECT_EQ(table.rows, 4);
  EXPECT_EQ(table.height_of_rows, (std::vector<int32_t>{20, 12, 12, 20}));
  ASSERT_EQ(table.table_cells.size(), 4u);
  EXPECT_EQ(table.table_cells[1].second, (Rect{0, 20, 200, 32}));
  EXPECT_EQ(table.table_cells[2].second, (Rect{0, 32, 200, 44}));
  EXPECT_EQ(table.table_cells[2].first.start_row, 3);
  // The former third row is renumbered, since a row was added above it.
  EXPECT_EQ(table.table_cells[3].first.start_row, 4);
}

TEST(TableRowSplitTest, RulesThatDoNotSplit) {
  struct Case {
    const char* name;
    nimbel::common::PathObject path;
    bool spanning_rows;
  };
  const Case cases[] = {
      {"5 pt from a row edge", rule(5, 25, 195, 25), false},  // < max(0.35 x 20, 4) = 7
      {"80 % wide", rule(0, 32, 160, 32), false},
      {"cell over two rows", rule(5, 32, 195, 32), true},
  };
  for (const Case& c : cases) {
    TableObject table = three_rows();
    if (c.spanning_rows) {
      // The middle cell takes over the last row's slot, and the last cell is dropped so that no
      // slot has two owners. The rule that added a row before would now cut through a merged cell.
      table.table_cells[1].first.end_row = 3;
      table.table_cells[1].second.bottom = 64;
      table.table_cells.pop_back();
    }
    split_table_rows_by_path_lines(table, {c.path}, kMiddleRowText);
    EXPECT_EQ(table.rows, 3) << c.name;
  }
}

// Text left and right of x 45 in the top two rows of a 90 x 30 table.
const std::vector<nimbel::common::TextSpan> kTwoTextRows{text_span("ab", {10, 2, 20, 8}), text_span("cd", {60, 2, 70, 8}),
                                                         text_span("ef", {10, 12, 20, 18}),
                                                         text_span("gh", {60, 12, 70, 18})};

TEST(TableColumnSplitTest, RuleNearABoundaryMovesIt) {
  TableObject table = grid_table({0, 0, 100, 30}, 3, 2);  // median row height 10: snap 4
  // The boundary is at 50 and the rule at 53, so the distance of 3 is within the snap of 4. Moving
  // a boundary needs no text.
  split_table_columns_by_path_lines(table, {rule(53, 0, 53, 30)}, {});
  EXPECT_EQ(table.cols, 2);
  // One column gains what the other loses, so the widths still add up to 100.
  EXPECT_EQ(table.width_of_cols, (std::vector<int32_t>{53, 47}));
  EXPECT_EQ(table.table_cells[0].second.right, 53.0f);
  EXPECT_EQ(table.table_cells[1].second.left, 53.0f);
}

TEST(TableColumnSplitTest, FullHeightRuleWithTextOnBothSidesInTwoRowsAddsAColumn) {
  TableObject table = grid_table({0, 0, 90, 30}, 3, 1);
  split_table_columns_by_path_lines(table, {rule(45, 0, 45, 30)}, kTwoTextRows);
  EXPECT_EQ(table.cols, 2);
  EXPECT_EQ(table.width_of_cols, (std::vector<int32_t>{45, 45}));
  ASSERT_EQ(table.table_cells.size(), 6u);
  // Cells are listed row by row, so index 1 is the right half of the first row.
  EXPECT_EQ(table.table_cells[1].first.start_col, 2);
  EXPECT_EQ(table.table_cells[1].second, (Rect{45, 0, 90, 10}));

  TableObject one_row = grid_table({0, 0, 90, 30}, 3, 1);
  // Only the top row has text on both sides here, which is too little support for a new column.
  split_table_columns_by_path_lines(one_row, {rule(45, 0, 45, 30)}, {kTwoTextRows[0], kTwoTextRows[1]});
  EXPECT_EQ(one_row.cols, 1);
  TableObject short_rule = grid_table({0, 0, 90, 30}, 3, 1);
  split_table_columns_by_path_lines(short_rule, {rule(45, 0, 45, 10)}, kTwoTextRows);  // one row of three
  EXPECT_EQ(short_rule.cols, 1);
}

// A rule through the top two of three rows (a smaller table's rule inside a large cell) adds the
// column but leaves the bottom row's cell whole, spanning both columns.
TEST(TableColumnSplitTest, RuleCutsOnlyTheCellsItRunsThrough) {
  TableObject table = grid_table({0, 0, 90, 30}, 3, 1);
  split_table_columns_by_path_lines(table, {rule(45, 0, 45, 20)}, kTwoTextRows);
  EXPECT_EQ(table.cols, 2);
  // Two cut rows give two cells each and the uncut row gives one: 2 + 2 + 1 = 5, with the bottom
  // cell last.
  ASSERT_EQ(table.table_cells.size(), 5u);
  EXPECT_EQ(table.table_cells[3].second, (Rect{45, 10, 90, 20}));
  const auto& [bottom, bottom_box] = table.table_cells[4];
  EXPECT_EQ(bottom_box, (Rect{0, 20, 90, 30}));
  EXPECT_EQ(bottom.start_row, 3);
  EXPECT_EQ(bottom.start_col, 1);
  // The cell has to reach column 2, or the slot at row 3, column 2 would belong to no cell.
  EXPECT_EQ(bottom.end_col, 2);
}

}  // namespace
