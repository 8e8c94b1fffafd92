#include "analysis/tables/stream_table_cells.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using nimbel::common::Line;
using nimbel::common::Rect;
using nimbel::common::TableObject;
using veltable::StreamTableCells;

TableObject table_of(float width, float height) {
  TableObject table;
  table.rect = {0.0f, 0.0f, width, height};
  return table;
}

// Words 40 x 10 at x = 20, 120, 220 and y = 20, 40, 60, 80 in a 300 x 110 table.
std::vector<Rect> word_grid() {
  std::vector<Rect> words;
  for (const float y : {20.0f, 40.0f, 60.0f, 80.0f}) {
    for (const float x : {20.0f, 120.0f, 220.0f}) words.push_back({x, y, x + 40.0f, y + 10.0f});
  }
  return words;
}

TEST(StreamTableCells, FourByThreeWordGridGivesFourByThreeGrid) {
  TableObject table = table_of(300.0f, 110.0f);
  StreamTableCells::parse_stream_table_cells(word_grid(), table, {}, {}, true);
  EXPECT_EQ(table.type, nimbel::common::ObjectType::kUnstandardTable);
  ASSERT_EQ(table.rows, 4);
  ASSERT_EQ(table.cols, 3);
  // Row bounds at the gap middles 35, 55, 75 and the height 110; columns at the midpoints 90
  // and 190 and the width 300.
  EXPECT_EQ(table.height_of_rows, (std::vector<int32_t>{35, 20, 20, 35}));
  EXPECT_EQ(table.width_of_cols, (std::vector<int32_t>{90, 100, 110}));
  ASSERT_EQ(table.table_cells.size(), 12u);
  EXPECT_EQ(table.table_cells[4].second, (Rect{90.0f, 35.0f, 190.0f, 55.0f}));
}

TEST(StreamTableCells, HorizontalRuleSeparatesRowsOtherwiseJoined) {
  // Two boxes whose centres are 5 apart (within 0.55 x 10) join one row, unless a long rule
  // lies between them.
  const std::vector<Rect> boxes{{20, 20, 60, 30}, {20, 25, 60, 35}};
  struct Case {
    const char* name;
    std::vector<Line> horizontal;
    int32_t rows;
  };
  const Case cases[] = {
      {"no rule", {}, 1},
      {"full-width rule between the centres", {{0.0f, 27.5f, 300.0f, 27.5f}}, 2},
      // Shorter than max(20, 0.4 x 300) = 120: ignored.
      {"short rule", {{0.0f, 27.5f, 100.0f, 27.5f}}, 1},
  };
  for (const Case& c : cases) {
    TableObject table = table_of(300.0f, 60.0f);
    StreamTableCells::parse_stream_table_cells(boxes, table, c.horizontal, {}, false);
    EXPECT_EQ(table.rows, c.rows) << c.name;
    EXPECT_EQ(table.cols, 1) << c.name;
  }
}

TEST(StreamCandidateEvaluation, RatiosOfAFiveByFourTableWithTwoCells) {
  TableObject table = table_of(200.0f, 100.0f);
  table.rows = 5;
  table.cols = 4;
  table.height_of_rows = {20, 20, 20, 20, 20};
  table.width_of_cols = {50, 50, 50, 50};
  table.table_cells = {{{1, 1, 1, 4}, {0, 0, 200, 20}}, {{2, 5, 1, 4}, {0, 20, 200, 100}}};
  // Ten boxes: eight inside the table, two beyond its right edge.
  std::vector<Rect> boxes;
  for (int i = 0; i < 8; ++i) {
    const float y = 5.0f + 10.0f * static_cast<float>(i);
    boxes.push_back({10.0f, y, 40.0f, y + 5.0f});
  }
  boxes.push_back({300, 10, 320, 20});
  boxes.push_back({300, 50, 320, 60});
  const veltable::StreamCandidateEvaluation e = StreamTableCells::evaluate_stream_candidate(table, boxes);
  EXPECT_FLOAT_EQ(e.cell_fill_ratio, 0.1f);  // 2 / (5 x 4)
  EXPECT_FLOAT_EQ(e.word_hit_ratio, 0.8f);
  EXPECT_FLOAT_EQ(e.word_inside_ratio, 0.8f);
  EXPECT_FLOAT_EQ(e.cell_per_word_ratio, 0.2f);
  EXPECT_FLOAT_EQ(e.narrow_column_ratio, 0.0f);
  // Every column is covered by 2 cells, above max(1, ceil(0.75)) = 1.
  EXPECT_FLOAT_EQ(e.sparse_column_ratio, 0.0f);
  EXPECT_FLOAT_EQ(e.irregular_row_ratio, 0.0f);
  // Every row carries a load of 4 cells, above max(1, ceil(0.8)) = 1.
  EXPECT_FLOAT_EQ(e.sparse_row_excess, 0.0f);
  EXPECT_FLOAT_EQ(e.score, 3.0f * 0.8f + 0.8f + 1.5f * 0.2f + 0.1f);
  EXPECT_FLOAT_EQ(StreamTableCells::score_table_candidate(table, boxes), e.score);

  EXPECT_EQ(StreamTableCells::score_table_candidate(table, {}), std::numeric_limits<float>::lowest());
  EXPECT_EQ(StreamTableCells::score_table_candidate(table_of(10, 10), boxes), std::numeric_limits<float>::lowest());
}

}  // namespace
