/*
 * Places a table on a page's visual grid when its cells tile its own grid exactly, and supplies
 * checks and measures that the slot matching uses too. The exact path first proves the tiling,
 * then collects the table's grid lines, maps each line to its nearest visual boundary and rewrites
 * the cell positions through those maps. Visual boundary lists must be sorted in ascending order,
 * since the nearest one is found by binary search.
 */
#include "writers/spreadsheet/xlsx_visual_table_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "writers/spreadsheet/xlsx_visual_boundaries.h"

namespace morvent::conversion::xlsx {
namespace {
using nimbel::common::Rect;

int nearest_boundary(const std::vector<float>& visual, float value) {
  const auto it = std::lower_bound(visual.begin(), visual.end(), value);
  if (it == visual.begin()) return 0;
  if (it == visual.end()) return static_cast<int>(visual.size()) - 1;
  const int index = static_cast<int>(it - visual.begin());
  // A tie goes to the lower boundary: 75 between 50 and 100 takes the index of 50.
  return value - *(it - 1) <= *it - value ? index - 1 : index;
}

}  // namespace

bool VisualTableGrids::has_valid_cell_position(const nimbel::common::CellPosition& p, int rows,
                                               int cols) {
  return p.start_row >= 1 && p.end_row >= p.start_row && p.end_row <= rows && p.start_col >= 1 &&
         p.start_col <= p.end_col && p.end_col <= cols;
}

float VisualTableGrids::centre_distance(const Rect& a, const Rect& b) {
  return std::hypot((a.left + a.right - b.left - b.right) * 0.5f,
                    (a.top + a.bottom - b.top - b.bottom) * 0.5f);
}

bool VisualTableGrids::table_has_complete_non_overlapping_grid(
    const nimbel::common::TableObject& table) {
  // Dividing the limit instead of multiplying the sizes avoids an overflow; with 3 columns, up to
  // 3333333 rows pass.
  if (table.rows <= 0 || table.cols <= 0 || table.table_cells.empty() ||
      table.rows > kMaxCoverageSlots / table.cols) {
    return false;
  }
  const std::size_t cols = static_cast<std::size_t>(table.cols);
  std::vector<bool> covered(static_cast<std::size_t>(table.rows) * cols, false);
  std::size_t marked = 0;
  for (const auto& [position, rect] : table.table_cells) {
    if (!has_valid_cell_position(position, table.rows, table.cols)) return false;
    for (int r = position.start_row - 1; r < position.end_row; ++r) {
      for (int c = position.start_col - 1; c < position.end_col; ++c) {
        const std::size_t slot = static_cast<std::size_t>(r) * cols + static_cast<std::size_t>(c);
        if (covered[slot]) return false;
        covered[slot] = true;
        ++marked;
      }
    }
  }
  // No slot was marked twice, so equal counts mean that none was left out.
  return marked == covered.size();
}

bool VisualTableGrids::make_monotonic_visual_boundary_map(const std::vector<float>& grid,
                                                          const std::vector<float>& visual,
                                                          std::vector<int>& map) {
  map.clear();
  const int n = static_cast<int>(grid.size());
  const int m = static_cast<int>(visual.size());
  if (n < 2 || m < n) return false;
  for (int i = 0; i < n; ++i) {
    const int index = nearest_boundary(visual, grid[static_cast<std::size_t>(i)]);
    // With 3 grid lines and 4 boundaries the highest index allowed is 1, 2 and 3 in turn. Two
    // lines nearest to the same boundary fail the whole map, since neither is moved to a
    // neighbour, and the map goes back empty.
    if ((!map.empty() && index <= map.back()) || index > i + m - n) {
      map.clear();
      return false;
    }
    map.push_back(index);
  }
  return true;
}

bool VisualTableGrids::make_visual_table_from_exact_grid(const nimbel::common::TableObject& table,
                                                         const std::vector<float>& x_boundaries,
                                                         const std::vector<float>& y_boundaries,
                                                         VisualTablePlacement& placement) {
  std::vector<float> xs;
  std::vector<float> ys;
  std::vector<int> col_map;
  std::vector<int> row_map;
  if (!table_has_complete_non_overlapping_grid(table) ||
      !VisualBoundaries::collect_table_grid_coordinates(table, xs, ys) ||
      !make_monotonic_visual_boundary_map(xs, x_boundaries, col_map) ||
      !make_monotonic_visual_boundary_map(ys, y_boundaries, row_map)) {
    return false;
  }
  placement.table = table;
  placement.first_row = row_map.front();
  placement.first_col = col_map.front();
  for (auto& [position, rect] : placement.table.table_cells) {
    // With row_map {2, 4, 5}, a cell in row 1 gets 2 - 2 + 1 = 1 to 4 - 2 = 2, and a cell in row 2
    // gets 3 to 3. The new position is built in full before it is assigned, so it reads only old
    // values.
    position = {row_map[static_cast<std::size_t>(position.start_row - 1)] - placement.first_row + 1,
                row_map[static_cast<std::size_t>(position.end_row)] - placement.first_row,
                col_map[static_cast<std::size_t>(position.start_col - 1)] - placement.first_col + 1,
                col_map[static_cast<std::size_t>(position.end_col)] - placement.first_col};
  }
  placement.table.rows = row_map.back() - placement.first_row;
  placement.table.cols = col_map.back() - placement.first_col;
  // Strictly rising maps keep the tiling intact, but the visual grid can be larger than the
  // table's own and pass kMaxCoverageSlots. Placement is already filled by then, so a caller must
  // not use it after a false.
  return table_has_complete_non_overlapping_grid(placement.table);
}

float VisualTableGrids::visual_table_slot_owner_score(const Rect& cell, const Rect& slot) {
  constexpr float kCentreInsideBonus = 10.0f;
  if (!cell.valid() || !slot.valid()) return std::numeric_limits<float>::lowest();
  float overlap = 0.0f;
  if (cell.intersect(slot, 0.0f)) {
    const Rect common = cell.get_intersect_rect(slot);
    overlap = common.width() * common.height();
  }
  const float slot_area = slot.height() * slot.width();
  const float cx = (slot.left + slot.right) * 0.5f;
  const float cy = (slot.top + slot.bottom) * 0.5f;
  const bool inside = cell.left - 1.0f <= cx && cx <= cell.right + 1.0f && cell.top - 1.0f <= cy &&
                      cy <= cell.bottom + 1.0f;
  const float diagonal = std::hypot(slot.width(), slot.height());
  // Overlap share dominates. A 30 x 40 slot whose left half is covered by a 15 x 40 cell scores 50
  // for overlap, 10 because its centre is within 1 pt of the cell, and loses 7.5 / 50 = 0.15 for
  // distance: 59.85.
  return overlap / std::max(slot_area, 1.0f) * 100.0f + (inside ? kCentreInsideBonus : 0.0f) -
         centre_distance(cell, slot) / std::max(diagonal, 1.0f);
}

}  // namespace morvent::conversion::xlsx
