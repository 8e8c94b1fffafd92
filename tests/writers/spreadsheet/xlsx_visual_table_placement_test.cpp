/*
 * Writes tables into a worksheet and reads the cells back from the saved file, which ties boundary
 * indexes to real cell addresses. Two steps are also tested alone, without reading a file: the
 * repair of border records before drawing, and the fallback that derives each cell's position from
 * its rectangle. All of them rely on the lists of cells, texts and borders running in parallel,
 * one entry per cell.
 */
#include "writers/spreadsheet/xlsx_visual_table_placement.h"

#include <gtest/gtest.h>

#include "../../api/scratch_folder.h"
#include "fixtures/ooxml_validate.h"
#include "fixtures/zip_reader.h"
#include "morvent/error_code.h"
#include "sheet_test_support.h"

namespace morvent::conversion::xlsx::xlsx_visual_table_placement {
namespace {

using nimbel::common::BorderInfo;
using nimbel::common::CellBorderStyle;
using nimbel::common::Rect;
using nimbel::common::TableObject;
using Cells = std::map<std::string, std::string>;

std::vector<float> steps(float step, int count) {
  std::vector<float> out;
  for (int i = 0; i <= count; ++i) out.push_back(step * static_cast<float>(i));
  return out;
}

// A 2 x 2 table of 10 pt cells from (30, 70) holding "a" to "d".
TableObject two_by_two() {
  TableObject table = morvent::testing::grid_table({{"a", "b"}, {"c", "d"}});
  table.rect = {30, 70, 50, 90};
  for (std::size_t i = 0; i < table.table_cells.size(); ++i) {
    // Cells come row by row, so i % 2 is the column and i / 2 the row: cell 2, "c", starts at (30,
    // 80).
    const float left = 30.0f + 10.0f * static_cast<float>(i % 2);
    const float top = 70.0f + 10.0f * static_cast<float>(i / 2);
    table.table_cells[i].second = {left, top, left + 10, top + 10};
    table.cell_texts[i][0].rect = table.table_cells[i].second;
  }
  return table;
}

TEST(VisualTableWriterTest, ExactGridTableIsWrittenFromItsBoundaryMap) {
  const morvent::testing::ScratchFolder scratch;
  const std::string path = scratch.file("table.xlsx");
  {
    // The writer lives in its own block and is closed there, so the workbook is complete on disk
    // before its parts are read.
    velxlsx::VELXlsx writer(path);
    writer.AppendSheet("Sheet1");
    VisualPageGrid grid(writer, 0);
    grid.columns = steps(10, 6);  // grid lines 30, 40, 50: columns 3 and 4
    grid.rows = steps(10, 10);    // grid lines 70, 80, 90: rows 7 and 8
    grid.row_heights.assign(10, 10.0f);
    // The result starts at D8, from column index 3 and row index 7, although the last two
    // arguments are 0: the boundary map decides the place here.
    VisualTableWriter::write_table(grid, two_by_two(), 0, 0);
    ASSERT_EQ(writer.Close(), base::kSuccess);
  }
  auto parts = fixtures::zip_entries(path);
  const std::vector<std::string> strings = morvent::testing::shared_strings(parts["xl/sharedStrings.xml"]);
  EXPECT_EQ(morvent::testing::string_cells(parts["xl/worksheets/sheet1.xml"], strings),
            (Cells{{"D8", "a"}, {"E8", "b"}, {"D9", "c"}, {"E9", "d"}}));
  EXPECT_OOXML_VALID(path);
}

TEST(VisualTableWriterTest, BrokenSingleBordersAreDrawnSolid) {
  struct Case {
    const char* name;
    CellBorderStyle style;
    double coverage;
    double written;
  };
  // Only a single line with a measured but low coverage is raised to 1. Coverage 0 stays 0, 0.9 is
  // left as it is, and a dashed line keeps its gaps.
  const Case cases[] = {
      {"broken single", CellBorderStyle::kSingle, 0.5, 1.0},
      {"dashed keeps its ratio", CellBorderStyle::kDashed, 0.5, 0.5},
      {"unmeasured single", CellBorderStyle::kSingle, 0.0, 0.0},
      {"solid enough", CellBorderStyle::kSingle, 0.9, 0.9},
  };
  for (const Case& c : cases) {
    TableObject table = morvent::testing::grid_table({{"a", "b"}});
    BorderInfo side;
    side.style = c.style;
    side.coverage = c.coverage;
    side.width = 0.75f;
    // One record for two cells: the call also has to fill the list up to one record per cell.
    table.row_borders.resize(1);
    table.row_borders[0].top = side;
    table.row_borders[0].side_6 = side;
    VisualTableWriter::make_broken_single_borders_solid(table);
    ASSERT_EQ(table.row_borders.size(), 2u) << c.name << ": one record per cell";
    EXPECT_EQ(table.row_borders[0].top.coverage, c.written) << c.name;
    EXPECT_EQ(table.row_borders[0].side_6.coverage, c.written) << c.name;
    EXPECT_EQ(table.row_borders[0].top.width, 0.75f) << c.name;
  }
}

TEST(VisualTableWriterTest, FallbackPlacesCellsByTheirRectangles) {
  const morvent::testing::ScratchFolder scratch;
  velxlsx::VELXlsx writer(scratch.file("unused.xlsx"));
  VisualPageGrid grid(writer, 0);
  grid.columns = {0, 50, 100, 150, 200, 250};
  grid.rows = {0, 20, 40, 60, 80, 100};
  TableObject table = morvent::testing::grid_table({{"a", "b"}});
  table.rect = {50, 20, 250, 80};  // columns 1 to 4, rows 1 to 3
  table.table_cells[0].second = {50, 20, 100, 40};
  table.table_cells[1].second = Rect{};  // not valid: takes the table's rectangle
  // The first cell covers only sheet row 1 and column 1, which becomes position 1 in the placed
  // table. The second takes 50 to 250 by 20 to 80, that is boundaries 1 to 5 and 1 to 4, so it
  // spans four columns and three rows and overlaps the first.
  const VisualTablePlacement placed = VisualTableWriter::place_by_cell_rects(table, grid, 1, 1);
  EXPECT_EQ(placed.first_row, 1);
  EXPECT_EQ(placed.first_col, 1);
  const auto& first = placed.table.table_cells[0].first;
  EXPECT_EQ((std::array{first.start_row, first.end_row, first.start_col, first.end_col}),
            (std::array{1, 1, 1, 1}));
  const auto& second = placed.table.table_cells[1].first;
  EXPECT_EQ((std::array{second.start_row, second.end_row, second.start_col, second.end_col}),
            (std::array{1, 3, 1, 4}));
  EXPECT_EQ(placed.table.rows, 3);
  EXPECT_EQ(placed.table.cols, 4);
  EXPECT_EQ(placed.table.row_borders.size(), 2u);
}

}  // namespace
}  // namespace morvent::conversion::xlsx::xlsx_visual_table_placement
