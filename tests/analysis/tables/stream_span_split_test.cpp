#include "analysis/tables/stream_span_split.h"

#include <gtest/gtest.h>

namespace {

using nimbel::common::CellPosition;
using nimbel::common::Rect;
using nimbel::common::TableObject;
using veltable::detail::source_stream_row_bottoms;
using veltable::detail::split_source_spanning_stream_cells;

// 5 rows of 20 and 4 columns of 50; rows 1 to 4 hold one cell per column, row 5 a cell in
// column 1 and one spanning columns 2 to 4.
TableObject spanning_table() {
  TableObject table;
  table.rect = {0.0f, 0.0f, 200.0f, 100.0f};
  table.rows = 5;
  table.cols = 4;
  table.height_of_rows = {20, 20, 20, 20, 20};
  table.width_of_cols = {50, 50, 50, 50};
  for (int r = 1; r <= 4; ++r) {
    for (int c = 1; c <= 4; ++c) {
      const auto top = static_cast<float>(20 * (r - 1));
      const auto left = static_cast<float>(50 * (c - 1));
      table.table_cells.push_back({{r, r, c, c}, {left, top, left + 50.0f, top + 20.0f}});
    }
  }
  table.table_cells.push_back({{5, 5, 1, 1}, {0, 80, 50, 100}});
  table.table_cells.push_back({{5, 5, 2, 4}, {50, 80, 200, 100}});
  return table;
}

// Left-aligned boxes 30 wide, 5 points into each column of the given rows.
std::vector<Rect> gap_boxes(const std::vector<int>& rows) {
  std::vector<Rect> boxes;
  for (const int r : rows) {
    for (int c = 1; c <= 4; ++c) {
      const auto left = static_cast<float>(50 * (c - 1) + 5);
      const auto top = static_cast<float>(20 * (r - 1) + 5);
      boxes.push_back({left, top, left + 30.0f, top + 10.0f});
    }
  }
  return boxes;
}

TEST(StreamSpanSplit, SpanningCellSplitsWhenColumnsAreConfirmed) {
  TableObject table = spanning_table();
  split_source_spanning_stream_cells(table, gap_boxes({1, 2, 3, 4, 5}));
  ASSERT_EQ(table.table_cells.size(), 20u);
  const std::pair<CellPosition, Rect> expected[] = {{{5, 5, 2, 2}, {50, 80, 100, 100}},
                                                    {{5, 5, 3, 3}, {100, 80, 150, 100}},
                                                    {{5, 5, 4, 4}, {150, 80, 200, 100}}};
  for (int i = 0; i < 3; ++i) {
    const auto& [p, box] = table.table_cells[static_cast<std::size_t>(17 + i)];
    EXPECT_EQ(p.start_row, expected[i].first.start_row);
    EXPECT_EQ(p.end_row, expected[i].first.end_row);
    EXPECT_EQ(p.start_col, expected[i].first.start_col);
    EXPECT_EQ(p.end_col, expected[i].first.end_col);
    EXPECT_EQ(box, expected[i].second);
  }
}

TEST(StreamSpanSplit, WeakOrBlockedEvidenceLeavesCellsAlone) {
  struct Case {
    const char* name;
    std::vector<Rect> boxes;
  };
  std::vector<Rect> straddling = gap_boxes({1, 2, 3, 4, 5});
  // In row 5 a box from 60 to 140 crosses the boundary at 100 by more than 1 point.
  straddling[17] = {60, 85, 140, 95};
  const Case cases[] = {
      {"evidence in two rows", gap_boxes({4, 5})},
      {"no gap boxes", {}},
      {"box straddling a boundary in the spanning row", straddling},
  };
  for (const Case& c : cases) {
    TableObject table = spanning_table();
    split_source_spanning_stream_cells(table, c.boxes);
    EXPECT_EQ(table.table_cells.size(), 18u) << c.name;
  }
}

TEST(StreamSpanSplit, RowBottomsNeedAnEdgeAtEveryBoundary) {
  TableObject table = spanning_table();
  EXPECT_EQ(source_stream_row_bottoms(table), (std::vector<float>{20, 40, 60, 80, 100}));
  // One cell covering rows 1 and 2 only: no cell ends or starts at the boundary below row 1.
  TableObject tall;
  tall.rect = {0, 0, 100, 40};
  tall.rows = 2;
  tall.cols = 1;
  tall.table_cells = {{{1, 2, 1, 1}, {0, 0, 100, 40}}};
  EXPECT_FALSE(source_stream_row_bottoms(tall).has_value());
}

}  // namespace
