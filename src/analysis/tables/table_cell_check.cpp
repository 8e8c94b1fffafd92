/*
 * Checks a recognized grid and completes it so that every slot is covered by a cell. Repeated
 * neighbours are dropped first, and two neighbours that start at the same slot then make the check
 * fail. Otherwise the covered slots are marked, a 1 x 1 cell is appended for each free one, and a
 * sort moves these into place. Both comparisons see only adjacent cells, which is why the input
 * order matters. On failure the repeats are already gone, but nothing has been filled or sorted.
 */
#include "analysis/tables/table_cell_check.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

namespace morvent::utils {
namespace {

using nimbel::common::CellPosition;
using nimbel::common::Rect;
using Cell = std::pair<CellPosition, Rect>;

bool same_cell(const Cell& a, const Cell& b) {
  return a.first.start_row == b.first.start_row && a.first.end_row == b.first.end_row &&
         a.first.start_col == b.first.start_col && a.first.end_col == b.first.end_col && a.second == b.second;
}

bool same_anchor(const Cell& a, const Cell& b) {
  return a.first.start_row == b.first.start_row && a.first.start_col == b.first.start_col;
}

void sort_cells(std::vector<Cell>& cells) {
  std::stable_sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
    if (a.first.start_row != b.first.start_row) return a.first.start_row < b.first.start_row;
    return a.first.start_col < b.first.start_col;
  });
}

// Grid slot flags, row-major; cells reaching outside the grid mark only their inside slots.
std::vector<bool> occupied_slots(const nimbel::common::TableObject& table) {
  const auto rows = static_cast<std::size_t>(std::max(0, table.rows));
  const auto cols = static_cast<std::size_t>(std::max(0, table.cols));
  std::vector<bool> slots(rows * cols, false);
  for (const Cell& cell : table.table_cells) {
    const CellPosition& p = cell.first;
    for (int r = std::max(1, p.start_row); r <= std::min(p.end_row, table.rows); ++r) {
      for (int c = std::max(1, p.start_col); c <= std::min(p.end_col, table.cols); ++c) {
        // Positions count from 1 and slots from 0: row 2, column 3 of a four-column grid is slot
        // 6.
        slots[static_cast<std::size_t>(r - 1) * cols + static_cast<std::size_t>(c - 1)] = true;
      }
    }
  }
  return slots;
}

// A size missing from the list counts as 0, so the filled cell gets a box without width or height
// there.
int size_at(const std::vector<int32_t>& sizes, int index) {
  return index < static_cast<int>(sizes.size()) ? sizes[static_cast<std::size_t>(index)] : 0;
}

int sum_before(const std::vector<int32_t>& sizes, int count) {
  const auto end = sizes.begin() + std::min<std::ptrdiff_t>(count, static_cast<std::ptrdiff_t>(sizes.size()));
  return std::accumulate(sizes.begin(), end, 0);
}

void fill_holes(nimbel::common::TableObject& table) {
  const std::vector<bool> slots = occupied_slots(table);
  for (int r = 0; r < table.rows; ++r) {
    for (int c = 0; c < table.cols; ++c) {
      if (slots[static_cast<std::size_t>(r) * static_cast<std::size_t>(table.cols) + static_cast<std::size_t>(c)]) {
        continue;
      }
      const int left = sum_before(table.width_of_cols, c);
      const int top = sum_before(table.height_of_rows, r);
      // With column widths 40, 60, 50 and row heights 20, 30, the slot in row 2, column 3 gets the
      // box 100, 20, 150, 50.
      const Rect box{static_cast<float>(left), static_cast<float>(top),
                     static_cast<float>(left + size_at(table.width_of_cols, c)),
                     static_cast<float>(top + size_at(table.height_of_rows, r))};
      table.table_cells.push_back({CellPosition{r + 1, r + 1, c + 1, c + 1}, box});
    }
  }
}

}  // namespace

bool TableCellCheck::check_table_cell(nimbel::common::TableObject& table) {
  auto& cells = table.table_cells;
  cells.erase(std::unique(cells.begin(), cells.end(), same_cell), cells.end());
  // An exact repeat shares its anchor too, so it has to be erased before this test or it would
  // fail the whole table.
  if (std::adjacent_find(cells.begin(), cells.end(), same_anchor) != cells.end()) return false;
  fill_holes(table);
  sort_cells(cells);
  return true;
}

}  // namespace morvent::utils
