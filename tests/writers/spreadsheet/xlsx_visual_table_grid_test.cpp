/*
 * Places tables on the row and column boundaries of a sheet in two ways. The exact way accepts
 * only a table whose cells cover each slot once, and maps its grid lines to increasing boundary
 * indexes. The physical way also takes overlapping, missing or invalid cells: it matches cells to
 * slots, joins texts that share a slot and fills holes with empty cells. Both return false when
 * they refuse and otherwise fill a placement, whose first row and column count from 0 while its
 * cell positions count from 1.
 */
#include "writers/spreadsheet/xlsx_visual_table_grid.h"

#include <gtest/gtest.h>

#include "sheet_test_support.h"

namespace morvent::conversion::xlsx::xlsx_visual_table_grid_cases {
namespace {

using nimbel::common::CellPosition;
using nimbel::common::Rect;
using nimbel::common::TableObject;

bool same_position(const CellPosition& a, const CellPosition& b) {
  return a.start_row == b.start_row && a.end_row == b.end_row && a.start_col == b.start_col &&
         a.end_col == b.end_col;
}

std::vector<float> steps(float step, int count) {
  std::vector<float> out;
  // The loop includes count, so steps(10, 6) gives seven boundaries, 0 to 60, around six columns.
  for (int i = 0; i <= count; ++i) out.push_back(step * static_cast<float>(i));
  return out;
}

// A rows x cols table of `size` pt square cells from (left, top), one paragraph per cell.
TableObject square_grid(int rows, int cols, float left, float top, float size) {
  TableObject table;
  table.rows = rows;
  table.cols = cols;
  table.rect = {left, top, left + size * static_cast<float>(cols),
                top + size * static_cast<float>(rows)};
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      const Rect cell{left + size * static_cast<float>(c), top + size * static_cast<float>(r),
                      left + size * static_cast<float>(c + 1),
                      top + size * static_cast<float>(r + 1)};
      // Positions hold start row, end row, start column and end column, inclusive and counted from
      // 1, while r and c count from 0. Cells are stored row by row, so cell (r, c) has index r *
      // cols + c, which the chained case below relies on.
      table.table_cells.push_back({{r + 1, r + 1, c + 1, c + 1}, cell});
      table.cell_texts.push_back({morvent::testing::lines_text_object({"x"}, cell)});
    }
  }
  return table;
}

TEST(VisualTableGridTest, ExactGridMapsOntoVisualBoundaries) {
  // Grid lines 30, 40, 50 and 70, 80, 90 on visual boundaries every 10 pt.
  const TableObject table = square_grid(2, 2, 30, 70, 10);
  VisualTablePlacement placement;
  ASSERT_TRUE(VisualTableGrids::make_visual_table_from_exact_grid(table, steps(10, 6),
                                                                  steps(10, 10), placement));
  // 30 is boundary 3 of the columns and 70 is boundary 7 of the rows; cell positions restart at 1
  // from there.
  EXPECT_EQ(placement.first_col, 3);
  EXPECT_EQ(placement.first_row, 7);
  EXPECT_EQ(placement.table.rows, 2);
  EXPECT_EQ(placement.table.cols, 2);
  const CellPosition expected[] = {{1, 1, 1, 1}, {1, 1, 2, 2}, {2, 2, 1, 1}, {2, 2, 2, 2}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_TRUE(same_position(placement.table.table_cells[i].first, expected[i])) << i;
  }

  // A visual boundary at 35 splits the first grid column into two sheet columns.
  ASSERT_TRUE(VisualTableGrids::make_visual_table_from_exact_grid(
      table, {0, 10, 20, 30, 35, 40, 50, 60}, steps(10, 10), placement));
  EXPECT_EQ(placement.table.cols, 3);
  EXPECT_TRUE(same_position(placement.table.table_cells[0].first, {1, 1, 1, 2}));
  EXPECT_TRUE(same_position(placement.table.table_cells[1].first, {1, 1, 3, 3}));
}

TEST(VisualTableGridTest, BoundaryMapMustIncreaseAndLeaveRoom) {
  std::vector<int> map;
  // 100 and 101 both lie nearest to index 1, but two grid lines may not share a boundary. In the
  // next call three lines cannot fit onto two boundaries.
  EXPECT_FALSE(
      VisualTableGrids::make_monotonic_visual_boundary_map({100, 101}, {0, 100, 200}, map));
  EXPECT_FALSE(VisualTableGrids::make_monotonic_visual_boundary_map({0, 10, 20}, {0, 10}, map));
  // 190 would take index 2 and leave no boundary for 200.
  EXPECT_FALSE(
      VisualTableGrids::make_monotonic_visual_boundary_map({0, 190, 200}, {0, 100, 200}, map));
  EXPECT_TRUE(map.empty());
  // Lines outside the boundaries are still mapped: -5 goes to index 0, and 260 to index 2 although
  // it lies 60 pt past the end.
  ASSERT_TRUE(
      VisualTableGrids::make_monotonic_visual_boundary_map({-5, 150, 260}, {0, 100, 200}, map));
  EXPECT_EQ(map, (std::vector<int>{0, 1, 2}));  // 150 is as near 100 as 200: the earlier
}

TEST(VisualTableGridTest, CoverageMustBeCompleteAndDisjoint) {
  TableObject table = square_grid(2, 2, 0, 0, 10);
  EXPECT_TRUE(VisualTableGrids::table_has_complete_non_overlapping_grid(table));
  struct Case {
    const char* name;
    CellPosition last_cell;
  };
  // Each position replaces that of the last cell, (2, 2). "overlap" covers (1, 2) a second time;
  // "hole" ends before it starts and so covers nothing; the other two leave the valid range of
  // rows 1 to 2.
  const Case cases[] = {
      {"overlap", {1, 2, 2, 2}},
      {"hole", {2, 2, 2, 1}},
      {"row 0", {0, 2, 2, 2}},
      {"beyond", {2, 3, 2, 2}},
  };
  for (const Case& c : cases) {
    TableObject broken = table;
    broken.table_cells.back().first = c.last_cell;
    EXPECT_FALSE(VisualTableGrids::table_has_complete_non_overlapping_grid(broken)) << c.name;
  }
}

TEST(VisualTableGridTest, SharedSlotKeepsBothTextsAndHolesBecomeEmptyCells) {
  // A and B cover only slot (0, 0) of a 1 x 2 table.
  TableObject table;
  table.rows = 1;
  table.cols = 2;
  table.rect = {0, 0, 200, 20};
  table.table_cells = {{{1, 1, 1, 1}, {0, 0, 100, 20}}, {{1, 1, 1, 1}, {0, 0, 100, 20}}};
  table.cell_texts = {{morvent::testing::lines_text_object({"A"})}, {morvent::testing::lines_text_object({"B"})}};
  VisualTablePlacement placement;
  // Slot (0, 0) is taken twice and slot (0, 1) not at all, so the exact way refuses what the next
  // call accepts.
  EXPECT_FALSE(VisualTableGrids::make_visual_table_from_exact_grid(table, {0, 100, 200}, {0, 20},
                                                                   placement));
  ASSERT_TRUE(VisualTableGrids::make_visual_table_from_complete_physical_grid(table, {0, 100, 200},
                                                                              {0, 20}, placement));
  const TableObject& placed = placement.table;
  // Two cells come out: one for the shared slot, with the texts in cell order, and one for the
  // hole, with no text and the default colour.
  ASSERT_EQ(placed.table_cells.size(), 2u);
  EXPECT_TRUE(same_position(placed.table_cells[0].first, {1, 1, 1, 1}));
  ASSERT_EQ(placed.cell_texts[0].size(), 2u);
  EXPECT_EQ(placed.cell_texts[0][0].get_text(false), "A");
  EXPECT_EQ(placed.cell_texts[0][1].get_text(false), "B");
  EXPECT_TRUE(same_position(placed.table_cells[1].first, {1, 1, 2, 2}));
  EXPECT_TRUE(placed.cell_texts[1].empty());
  EXPECT_EQ(placed.cell_colors[1], nimbel::common::Color{});
}

TEST(VisualTableGridTest, SplitCellCarriesTextsOnlyAtItsAnchor) {
  // X covers the whole 2 x 2 grid, Y only slot (0, 1): X keeps an L of three slots.
  TableObject table;
  table.rows = 2;
  table.cols = 2;
  table.rect = {0, 0, 100, 20};
  table.table_cells = {{{1, 2, 1, 2}, {0, 0, 100, 20}}, {{1, 1, 2, 2}, {50, 0, 100, 10}}};
  table.cell_texts = {{morvent::testing::lines_text_object({"X"})}, {morvent::testing::lines_text_object({"Y"})}};
  const nimbel::common::Color red{255, 0, 0, 255};
  table.cell_colors = {red, {0, 0, 255, 255}};
  VisualTablePlacement placement;
  // Y has only one slot to go to, so X must give that one up. The remaining L is no rectangle and
  // is cut into column 1 over both rows and the single slot (2, 2); both pieces take X's colour,
  // but only the first takes its text, which would otherwise appear twice.
  ASSERT_TRUE(VisualTableGrids::make_visual_table_from_complete_physical_grid(
      table, {0, 50, 100}, {0, 10, 20}, placement));
  const TableObject& placed = placement.table;
  ASSERT_EQ(placed.table_cells.size(), 3u);
  EXPECT_TRUE(same_position(placed.table_cells[0].first, {1, 2, 1, 1}));
  EXPECT_EQ(placed.cell_texts[0].size(), 1u);
  EXPECT_TRUE(same_position(placed.table_cells[1].first, {2, 2, 2, 2}));
  EXPECT_TRUE(placed.cell_texts[1].empty());
  EXPECT_EQ(placed.cell_colors[1], red);
  EXPECT_TRUE(same_position(placed.table_cells[2].first, {1, 1, 2, 2}));
  EXPECT_EQ(placed.cell_texts[2][0].get_text(false), "Y");
}

TEST(VisualTableGridTest, CellWithInvalidPositionTakesTheSlotNearestItsCentre) {
  TableObject table;
  table.rows = 1;
  table.cols = 2;
  table.rect = {0, 0, 200, 20};
  // Start row 0 is invalid, so the second cell's rectangle decides: its centre (150, 10) falls
  // into slot (0, 1), written as {1, 1, 2, 2}.
  table.table_cells = {{{1, 1, 1, 1}, {0, 0, 100, 20}}, {{0, 1, 2, 2}, {100, 0, 200, 20}}};
  table.cell_texts = {{morvent::testing::lines_text_object({"A"})}, {morvent::testing::lines_text_object({"Z"})}};
  VisualTablePlacement placement;
  EXPECT_FALSE(VisualTableGrids::make_visual_table_from_exact_grid(table, {0, 100, 200}, {0, 20},
                                                                   placement));
  ASSERT_TRUE(VisualTableGrids::make_visual_table_from_complete_physical_grid(table, {0, 100, 200},
                                                                              {0, 20}, placement));
  ASSERT_EQ(placement.table.table_cells.size(), 2u);
  EXPECT_TRUE(same_position(placement.table.table_cells[1].first, {1, 1, 2, 2}));
  EXPECT_EQ(placement.table.cell_texts[1][0].get_text(false), "Z");
}

TEST(VisualTableGridTest, LargeAndMalformedGridsStayWithinTheirBounds) {
  // 10,000 tiny cells on a 100 x 100 grid, each line on a visual boundary.
  const TableObject tiny = square_grid(100, 100, 0, 0, 2);
  const std::vector<float> lines = steps(2, 100);
  VisualTablePlacement placement;
  ASSERT_TRUE(VisualTableGrids::make_visual_table_from_exact_grid(tiny, lines, lines, placement));
  ASSERT_TRUE(VisualTableGrids::make_visual_table_from_complete_physical_grid(tiny, lines, lines,
                                                                              placement));
  EXPECT_EQ(placement.table.table_cells.size(), 10000u);

  // Each cell also covers the slot to its right and prefers it (slot rectangles are the left
  // halves): the last cell of a row holds its only slot, so every row ends in a chain of 99
  // displaced owners, searched without recursion.
  TableObject chained = tiny;
  chained.merged_rects.clear();
  for (int r = 0; r < 100; ++r) {
    for (int c = 0; c < 100; ++c) {
      const float x = 2.0f * static_cast<float>(c);
      const float y = 2.0f * static_cast<float>(r);
      chained.merged_rects.push_back({x, y, x + 1, y + 2});
      // The names are bound by reference, so the two assignments below change the table's own
      // cell.
      auto& [position, rect] = chained.table_cells[static_cast<std::size_t>(r * 100 + c)];
      position.end_col = std::min(c + 2, 100);
      rect.right = 2.0f * static_cast<float>(position.end_col);
    }
  }
  // Only one full matching exists per row: cell 100 can take only slot 100, which leaves slot 99
  // for cell 99, and so on back to cell 1. The first cell therefore ends in column 1, although it
  // prefers column 2.
  ASSERT_TRUE(VisualTableGrids::make_visual_table_from_complete_physical_grid(chained, lines, lines,
                                                                              placement));
  EXPECT_EQ(placement.table.table_cells.size(), 10000u);
  EXPECT_TRUE(same_position(placement.table.table_cells[0].first, {1, 1, 1, 1}));

  // 10,000 cells each over all 10,000 slots would need 10^8 candidate entries: refused.
  TableObject piled = tiny;
  for (auto& [position, rect] : piled.table_cells) position = {1, 100, 1, 100};
  EXPECT_FALSE(VisualTableGrids::make_visual_table_from_complete_physical_grid(piled, lines, lines,
                                                                               placement));

  // More slots than the matching looks at.
  TableObject huge = square_grid(1, 1, 0, 0, 2);
  huge.rows = 1001;
  huge.cols = 1000;
  // 1001 x 1000 = 1,001,000 slots must stay above the limit for this case to mean anything. The
  // cast comes before the multiplication, so the product is formed in the wider type.
  EXPECT_GT(static_cast<long long>(huge.rows) * huge.cols, VisualTableGrids::kMaxMatchingSlots);
  EXPECT_FALSE(VisualTableGrids::make_visual_table_from_complete_physical_grid(huge, lines, lines,
                                                                               placement));
}

TEST(VisualTableGridTest, OwnerScorePrefersCoveredSlots) {
  const Rect cell{0, 0, 100, 20};
  // The first slot lies wholly inside the cell; of the second, only 10 of its 50 pt do.
  EXPECT_GT(VisualTableGrids::visual_table_slot_owner_score(cell, {0, 0, 50, 20}),
            VisualTableGrids::visual_table_slot_owner_score(cell, {90, 0, 140, 20}));
  // An empty slot scores the lowest float, so no finite score can rank below it.
  EXPECT_EQ(VisualTableGrids::visual_table_slot_owner_score(cell, {0, 0, 0, 0}),
            std::numeric_limits<float>::lowest());
}

}  // namespace
}  // namespace morvent::conversion::xlsx::xlsx_visual_table_grid_cases
