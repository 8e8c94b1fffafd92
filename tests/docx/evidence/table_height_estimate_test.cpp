#include "docx/evidence/table_height_estimate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../maker/docx_table_test_support.h"

namespace morvent::conversion::docx {
namespace {

using nimbel::common::CellBorderInfo;
using nimbel::common::CellBorderStyle;
using nimbel::common::TableObject;
using nimbel::common::TextLineSpacingType;
using nimbel::common::TextObject;
using testing::cell_text;
using testing::grid_table;

// A cell paragraph of `lines` lines set at an exact pitch of 12 pt.
TextObject exact_lines(int lines, float before = 0, float after = 0) {
  TextObject text = cell_text("word", {0, 0, 30, 12});
  text.line_spacing_type = TextLineSpacingType::kExact;
  text.line_spacing = 12;
  text.lines.resize(static_cast<std::size_t>(lines), text.lines.front());
  text.space_before = before;
  text.space_after = after;
  return text;
}

// Every position ruled on every side with `width` pt.
void rule_grid(TableObject& table, float width) {
  CellBorderInfo ruled;
  for (auto* side : {&ruled.left, &ruled.right, &ruled.top, &ruled.bottom}) {
    side->width = width;
    side->style = CellBorderStyle::kSingle;
  }
  table.col_borders.assign(static_cast<std::size_t>(table.rows * table.cols), ruled);
}

TableObject with_first_cell(TableObject table, std::vector<TextObject> texts) {
  table.cell_texts[0] = std::move(texts);
  return table;
}

// A one-column table of two 20 pt rows whose single cell spans both, holding `lines` lines.
TableObject spanning_cell(int lines) {
  TableObject table = grid_table(2, 1);
  table.table_cells.resize(1);
  table.table_cells[0].first = {1, 2, 1, 1};
  table.cell_texts = {{exact_lines(lines)}};
  return table;
}

TEST(DocxTableHeightEstimateTest, RowsGrowToTheirCellContent) {
  TableObject ruled = with_first_cell(grid_table(2, 2), {exact_lines(3)});
  rule_grid(ruled, 1);
  TableObject hairline = with_first_cell(grid_table(2, 2), {exact_lines(3)});
  rule_grid(hairline, 0.1f);
  struct Case {
    const char* name;
    TableObject table;
    int64_t twips;
  };
  const Case cases[] = {
      {"no rows", TableObject{}, 0},
      // Two 20 pt rows; one line of 12 pt plus the 0.5 pt rule assumed below a row fits.
      {"content fits its rows", with_first_cell(grid_table(2, 2), {exact_lines(1)}), 800},
      // Row 1: 3 x 12 + 0.5 = 36.5 pt; 36.5 + 20 = 56.5 pt.
      {"three lines grow the first row", with_first_cell(grid_table(2, 2), {exact_lines(3)}), 1130},
      // A 1 pt rule on top and below every row: 1 + (36 + 1) + 20.
      {"rules add their widths", ruled, 1160},
      // A 0.1 pt rule is drawn 0.5 pt wide: 0.5 + (36 + 0.5) + 20.
      {"thin rules count half a point", hairline, 1140},
      // 12 + max(4 after, 6 before) + 12 + 0.5 = 30.5 pt; 30.5 + 20.
      {"paragraph spaces collapse",
       with_first_cell(grid_table(2, 2), {exact_lines(1, 0, 4), exact_lines(1, 6, 0)}), 1010},
      // A cell over both rows: 36 pt fit their 40 pt; 48 pt grow the last row by 8 pt.
      {"a spanning cell that fits", spanning_cell(3), 800},
      {"a spanning cell grows its last row", spanning_cell(4), 960},
  };
  for (const Case& c : cases) EXPECT_EQ(estimate_docx_table_height_twips(c.table), c.twips) << c.name;
}

}  // namespace
}  // namespace morvent::conversion::docx
