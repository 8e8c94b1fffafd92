/*
 * Turns text boxes and ruling lines into the rows, columns and cells of a table. Row bounds come
 * first, since boxes are merged by row, and the merged boxes then yield the column bounds. Each
 * merged box becomes a cell with a row and a column range; overlaps within a row are settled
 * before the cells get their left and right edges, as this can change both ranges and bounds.
 * Sorting comes last and copies the cells and the grid's sizes into the table. Positions are
 * 1-based throughout, while the bound vectors are 0-based.
 */
#include "analysis/tables/stream_table_cells.h"

#include <algorithm>
#include <cmath>

#include "analysis/tables/stream_grid_types.h"

namespace veltable {
namespace {

using detail::StreamCell;
using detail::StreamGrid;
using nimbel::common::Rect;
using nimbel::common::TableObject;

// A column boundary that applies to one row only: the right edge of `col` and the left edge of
// `col` + 1 in `row`.
struct LocalBoundary {
  int32_t row = 0;
  int32_t col = 0;
  float x = 0.0f;
};

// Index 0 stands for the table's left or top edge, so bound_at(bounds, n - 1) and bound_at(bounds,
// n) enclose row or column n.
float bound_at(const std::vector<int32_t>& bounds, int32_t index_1based) {
  return index_1based <= 0 ? 0.0f : static_cast<float>(bounds[static_cast<std::size_t>(index_1based - 1)]);
}

int32_t row_with_most_overlap(const Rect& box, const std::vector<int32_t>& row_bounds) {
  int32_t best_row = 1;
  float best = 0.0f;
  for (std::size_t i = 0; i < row_bounds.size(); ++i) {
    const float top = i == 0 ? 0.0f : static_cast<float>(row_bounds[i - 1]);
    const float overlap = std::min(box.bottom, static_cast<float>(row_bounds[i])) - std::max(box.top, top);
    // The strict comparison gives a tie to the upper row, and a box that overlaps no row stays in
    // row 1. With bounds 20 and 40, a box from 15 to 32 overlaps by 5 and 12 and goes to row 2.
    if (overlap > best) {
      best = overlap;
      best_row = static_cast<int32_t>(i + 1);
    }
  }
  return best_row;
}

// 1-based column of the first bound at or right of x; the last column when none.
int32_t col_at(const std::vector<int32_t>& col_bounds, float x) {
  for (std::size_t i = 0; i < col_bounds.size(); ++i) {
    if (static_cast<float>(col_bounds[i]) >= x) return static_cast<int32_t>(i + 1);
  }
  return static_cast<int32_t>(col_bounds.size());
}

int32_t centre_col(const StreamCell& cell, const std::vector<int32_t>& col_bounds) {
  const int32_t c = col_at(col_bounds, (cell.source_box.left + cell.source_box.right) * 0.5f);
  // The clamp keeps the result within the cell's current range, so it can change once that range
  // shrinks. The inner max keeps the upper limit from dropping below the lower one, which
  // std::clamp requires.
  return std::clamp(c, cell.position.start_col, std::max(cell.position.start_col, cell.position.end_col));
}

std::vector<StreamCell> stream_cells(const std::vector<Rect>& merged, const StreamGrid& grid, float height) {
  const auto rows = static_cast<int32_t>(grid.row_bounds.size());
  std::vector<StreamCell> cells;
  for (const Rect& box : merged) {
    const int32_t row = row_with_most_overlap(box, grid.row_bounds);
    StreamCell cell;
    // With column bounds 50 and 100, a box from 10 to 60 covers columns 1 to 2. The left and right
    // edges of cell.box stay unset here until the overlaps are resolved.
    cell.position = {row, row, col_at(grid.col_bounds, box.left), col_at(grid.col_bounds, box.right)};
    cell.box.top = bound_at(grid.row_bounds, row - 1);
    // The last row ends at the table's exact height, not at its whole-point bound.
    cell.box.bottom = row == rows ? height : bound_at(grid.row_bounds, row);
    cell.source_box = box;
    cells.push_back(cell);
  }
  return cells;
}

// Columns of this cell's range that other cells of its row cover.
std::vector<bool> covered_columns(const std::vector<StreamCell>& cells, std::size_t index) {
  const auto& p = cells[index].position;
  // Sized for 1-based columns; entry 0 is unused.
  std::vector<bool> covered(static_cast<std::size_t>(p.end_col + 1), false);
  for (std::size_t j = 0; j < cells.size(); ++j) {
    const auto& q = cells[j].position;
    if (j == index || q.start_row != p.start_row) continue;
    for (int32_t c = std::max(p.start_col, q.start_col); c <= std::min(p.end_col, q.end_col); ++c) {
      covered[static_cast<std::size_t>(c)] = true;
    }
  }
  return covered;
}

// A cell starting in column 1 that runs into another cell of its row shrinks to the columns
// before it; the shared edge may move in that row alone.
void shrink_row_start_cell(std::vector<StreamCell>& cells, std::size_t index, const StreamGrid& grid,
                           std::vector<LocalBoundary>& local) {
  constexpr float kBoundaryMargin = 4.0f;
  StreamCell& cell = cells[index];
  const auto& p = cell.position;
  const std::vector<bool> covered = covered_columns(cells, index);
  // The start_col test must come first, as it ensures that covered has an entry 1. If another cell
  // also covers column 1, there is no column left to shrink to, so the cell keeps its range.
  if (p.start_col != 1 || centre_col(cell, grid.col_bounds) != 1 || covered[1]) return;
  int32_t k = p.end_col;
  for (int32_t c = 2; c <= p.end_col; ++c) {
    if (covered[static_cast<std::size_t>(c)]) {
      k = c - 1;
      break;
    }
  }
  // No other cell was met, so the wide cell is kept as a real span.
  if (k == p.end_col) return;
  std::vector<float> middles;
  for (std::size_t j = 0; j < cells.size(); ++j) {
    const StreamCell& d = cells[j];
    if (j != index && d.position.start_row == p.start_row && centre_col(d, grid.col_bounds) == k + 1 &&
        d.position.start_col <= p.end_col) {
      // With bounds 50, 100 and 150, a cell whose text runs from 5 to 60 meets a neighbour
      // starting at 70. Here k is 1 and the middle is 65, which lies between 0 + 4 and 100 - 4, so
      // 65 becomes the shared edge in this row.
      middles.push_back((d.source_box.left + cell.source_box.right) * 0.5f);
    }
  }
  if (!middles.empty()) {
    const float m = detail::upper_median(middles);
    // A middle too close to a neighbouring bound would leave a sliver of a column; the cell then
    // still shrinks, but its edge stays on the grid's bound.
    if (m > bound_at(grid.col_bounds, k - 1) + kBoundaryMargin &&
        m < bound_at(grid.col_bounds, k + 1) - kBoundaryMargin) {
      local.push_back({p.start_row, k, m});
    }
  }
  // The range is changed last because p refers to this same position and the loops above need the
  // old end column.
  cell.position.end_col = k;
}

// Whether every row's text leaves room for the bound between columns `col` and `col` + 1 at x:
// all cells ending in the column end left of it and all cells starting right of it begin
// right of it.
bool bound_fits_every_row(const std::vector<StreamCell>& cells, int32_t col, float x) {
  return std::all_of(cells.begin(), cells.end(), [&](const StreamCell& c) {
    if (c.position.end_col == col && c.source_box.right >= x) return false;
    return !(c.position.start_col == col + 1 && c.source_box.left <= x);
  });
}

// A row-local boundary that every row leaves room for becomes the column's bound: a grid keeps
// its cell edges on its column lines, and the table would fail its structure check otherwise.
void widen_to_local_boundaries(const std::vector<StreamCell>& cells, StreamGrid& grid,
                               std::vector<LocalBoundary>& local) {
  // Returning true drops the boundary from the local list because the grid now holds it. The grid
  // changes while the list is filtered, so a boundary tested later is measured against bounds that
  // were already moved.
  std::erase_if(local, [&](const LocalBoundary& b) {
    // Column bounds are whole points, so 65.5 is tested and stored as 65. Staying strictly between
    // the neighbouring bounds keeps the columns in ascending order.
    const auto x = static_cast<int32_t>(b.x);
    const bool inside = x > static_cast<int32_t>(bound_at(grid.col_bounds, b.col - 1)) &&
                        x < static_cast<int32_t>(bound_at(grid.col_bounds, b.col + 1));
    if (!inside || !bound_fits_every_row(cells, b.col, static_cast<float>(x))) return false;
    grid.col_bounds[static_cast<std::size_t>(b.col - 1)] = x;
    return true;
  });
}

void resolve_same_row_overlapping_cells(std::vector<StreamCell>& cells, StreamGrid& grid) {
  std::vector<LocalBoundary> local;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    // Shrinking works on the live list, so a cell that was already shortened covers fewer columns
    // when the later ones are checked.
    if (cells[i].position.start_col < cells[i].position.end_col) shrink_row_start_cell(cells, i, grid, local);
  }
  widen_to_local_boundaries(cells, grid, local);
  // Edges are taken from the grid after widening, so moved bounds reach the cells of every row.
  for (StreamCell& cell : cells) {
    cell.box.left = bound_at(grid.col_bounds, cell.position.start_col - 1);
    cell.box.right = bound_at(grid.col_bounds, cell.position.end_col);
  }
  // What is left in the list did not suit all rows. It overrides the edge on both sides of the
  // boundary in its own row, so the two neighbours still meet at the same x.
  for (const LocalBoundary& b : local) {
    for (StreamCell& cell : cells) {
      if (cell.position.start_row != b.row) continue;
      if (cell.position.end_col == b.col) cell.box.right = b.x;
      if (cell.position.start_col == b.col + 1) cell.box.left = b.x;
    }
  }
}

std::vector<int32_t> sizes_of(const std::vector<int32_t>& bounds) {
  std::vector<int32_t> sizes;
  for (std::size_t i = 0; i < bounds.size(); ++i) {
    // Bounds 20, 45 and 60 give sizes 20, 25 and 15.
    sizes.push_back(i == 0 ? std::max(0, bounds[0]) : bounds[i] - bounds[i - 1]);
  }
  return sizes;
}

void sort_stream_cells(std::vector<StreamCell>& cells, const StreamGrid& grid, TableObject& table) {
  std::stable_sort(cells.begin(), cells.end(), [](const StreamCell& a, const StreamCell& b) {
    if (a.position.start_row != b.position.start_row) return a.position.start_row < b.position.start_row;
    return a.position.start_col < b.position.start_col;
  });
  // std::unique compares neighbours, so it needs the sort above. Of several cells with the same
  // start, the first in input order stays, because the sort is stable.
  cells.erase(std::unique(cells.begin(), cells.end(),
                          [](const StreamCell& a, const StreamCell& b) {
                            return a.position.start_row == b.position.start_row &&
                                   a.position.start_col == b.position.start_col;
                          }),
              cells.end());
  table.type = nimbel::common::ObjectType::kUnstandardTable;
  table.rows = static_cast<int32_t>(grid.row_bounds.size());
  table.cols = static_cast<int32_t>(grid.col_bounds.size());
  table.table_cells.clear();
  table.height_of_rows = sizes_of(grid.row_bounds);
  std::vector<bool> widened(grid.row_bounds.size(), false);
  for (const StreamCell& cell : cells) {
    table.table_cells.push_back({cell.position, cell.box});
    const auto row = static_cast<std::size_t>(cell.position.start_row - 1);
    // The flag makes a row grow by 2 once, however many of its cells have vertical_span set.
    if (cell.vertical_span && !widened[row]) {
      widened[row] = true;
      table.height_of_rows[row] += 2;
    }
  }
  table.width_of_cols = sizes_of(grid.col_bounds);
}

}  // namespace

void StreamTableCells::parse_stream_table_cells(const std::vector<Rect>& rects, TableObject& table,
                                                const std::vector<nimbel::common::Line>& horizontal,
                                                const std::vector<nimbel::common::Line>& vertical,
                                                bool final_pass) {
  table.type = nimbel::common::ObjectType::kUnstandardTable;
  const float width = table.rect.width();
  const float height = table.rect.height();
  // Bounds are whole points in 32 bits; larger tables are not page content.
  constexpr float kMaxSide = 1.0e6f;
  // Written as negated comparisons so that a NaN side is rejected too. On this exit the table has
  // its type set, but its cells and sizes are as they were.
  if (rects.empty() || !table.rect.valid() || !(width < kMaxSide) || !(height < kMaxSide)) return;
  const detail::StreamRules rules = detail::filter_stream_rules(horizontal, vertical, rects, width, height);
  StreamGrid grid;
  grid.row_bounds = detail::stream_row_bounds(rects, rules.horizontal, width, height);
  const std::vector<Rect> merged = detail::merged_row_boxes(rects, grid.row_bounds);
  grid.col_bounds = detail::stream_col_bounds(merged, grid.row_bounds, rules, width);
  if (grid.col_bounds.empty()) return;
  std::vector<StreamCell> cells = stream_cells(merged, grid, height);
  resolve_same_row_overlapping_cells(cells, grid);
  // Header spans work on the resolved cells and have to run before the sort, which copies the
  // cells into the table.
  if (final_pass) {
    detail::span_header_columns(cells, grid, rules.horizontal);
    detail::span_header_rows(cells, grid, rules.horizontal);
  }
  sort_stream_cells(cells, grid, table);
}

float StreamTableCells::score_table_candidate(const TableObject& table, const std::vector<Rect>& boxes) {
  return evaluate_stream_candidate(table, boxes).score;
}

}  // namespace veltable
