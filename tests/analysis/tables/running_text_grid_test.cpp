#include <gtest/gtest.h>

#include <vector>

#include "analysis/tables/running_text_grid.h"
#include "analysis/tables/table_builders.h"
#include "pdf/paths/path_builders.h"

namespace {

using morvent::core::RunningTextGrid;
using morvent::testing::grid_table;
using morvent::testing::text_span;
using nimbel::common::PathObject;
using nimbel::common::TableObject;
using nimbel::common::TextSpan;

// One line of each row of a 3 x 2 grid over (0, 0)-(200, 60): the text left of the column line
// at x = 100 and the text right of it, 10 pt type (a word space is at least 2.5 pt).
struct RowText {
  const char* left;
  float left_end;
  const char* right;
  float right_start;
};

std::vector<TextSpan> row_spans(const std::vector<RowText>& rows) {
  std::vector<TextSpan> spans;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const float top = 20.0f * static_cast<float>(r) + 5.0f;
    spans.push_back(text_span(rows[r].left, {10, top, rows[r].left_end, top + 10}));
    spans.push_back(text_span(rows[r].right, {rows[r].right_start, top, 190, top + 10}));
  }
  return spans;
}

TEST(RunningTextGridTest, ColumnLinesInsideWordsOnMostRowsMakeProse) {
  const RowText split{"without stretchi", 100, "ng any glue or", 100};
  const RowText split_with_kern{"widows and orph", 99.5f, "ans from a page", 100.5f};
  const RowText at_space{"lua-widow-control", 96, "can remove most", 100};
  const RowText at_punctuation{"any pages.", 100, "(It does so)", 100};
  const RowText table_row{"Name", 40, "Value", 140};
  struct Case {
    const char* name;
    std::vector<RowText> rows;
    bool prose;
  };
  const Case cases[] = {
      {"every row split", {split, split_with_kern, split}, true},
      {"two of three rows split", {split, table_row, split_with_kern}, true},
      {"one of three rows split", {split, table_row, table_row}, false},
      {"cuts at word spaces", {at_space, at_space, at_space}, false},
      {"cuts at punctuation", {at_punctuation, at_punctuation, at_punctuation}, false},
      {"a table of names and values", {table_row, table_row, table_row}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunningTextGrid::is_prose_grid(grid_table({0, 0, 200, 60}, 3, 2), row_spans(c.rows), {}), c.prose)
        << c.name;
  }
}

TEST(RunningTextGridTest, VerticalRulesInsideAndMergedCellsKeepTheGrid) {
  const std::vector<TextSpan> spans = row_spans(std::vector<RowText>(3, {"without stretchi", 100, "ng any glue", 100}));
  const TableObject grid = grid_table({0, 0, 200, 60}, 3, 2);
  // The frame's sides alone do not keep it.
  const std::vector<PathObject> sides{morvent::test::rule(0, 0, 0, 60), morvent::test::rule(200, 0, 200, 60)};
  EXPECT_TRUE(RunningTextGrid::is_prose_grid(grid, spans, sides));
  // A rule drawn on the column line, even through one row only, does.
  const std::vector<PathObject> inner{morvent::test::rule(100, 20, 100, 40)};
  EXPECT_FALSE(RunningTextGrid::is_prose_grid(grid, spans, inner));
  // Rows whose cells span the column line are not crossed by it.
  TableObject merged = grid;
  merged.width_of_cols = {100, 100};
  merged.table_cells.clear();
  for (int r = 0; r < 3; ++r) {
    const float top = 20.0f * static_cast<float>(r);
    merged.table_cells.push_back({{r + 1, r + 1, 1, 2}, {0, top, 200, top + 20}});
  }
  EXPECT_FALSE(RunningTextGrid::is_prose_grid(merged, spans, {}));
}

}  // namespace
