/*
 * Lays a table's cell records onto flat row-major arrays that hold a mark and an owning record for
 * each position. The constructor sizes the arrays, then offers the records in order, so an earlier
 * record wins a contested position.
 */
#include "writers/markup/table_cell_grid.h"

#include <algorithm>

#include "model/vel_logger.h"

namespace morvent::conversion {

namespace {

// A grid larger than this many positions is not laid out.
constexpr std::int64_t kMaxTablePositions = 1 << 20;

}  // namespace

TableCellGrid::TableCellGrid(const nimbel::common::TableObject& table) {
  const std::int64_t positions = static_cast<std::int64_t>(table.rows) * table.cols;
  // The signs are tested separately because two negative counts have a positive product. On this
  // return the arrays stay empty, so positions may be asked for only on a usable grid.
  if (table.rows < 0 || table.cols < 0 || positions > kMaxTablePositions) {
    log_format(kLogError, "Table of {} x {} cells skipped", table.rows, table.cols);
    return;
  }
  usable_ = true;
  rows_ = table.rows;
  cols_ = table.cols;
  marks_.assign(static_cast<std::size_t>(positions), kFree);
  owners_.assign(static_cast<std::size_t>(positions), -1);
  for (std::size_t i = 0; i < table.table_cells.size(); ++i) {
    const nimbel::common::CellPosition& cell = table.table_cells[i].first;
    if (!place(cell, static_cast<int>(i))) {
      log_format(kLogError, "Table cell rows {}-{} columns {}-{} outside its grid skipped",
                 cell.start_row, cell.end_row, cell.start_col, cell.end_col);
    }
  }
}

// Records are 1-based and inclusive; one whose end precedes its start covers its first
// position only.
bool TableCellGrid::place(const nimbel::common::CellPosition& cell, int record) {
  const int r0 = cell.start_row - 1;
  const int c0 = cell.start_col - 1;
  const int r1 = std::max(cell.end_row - 1, r0);
  const int c1 = std::max(cell.end_col - 1, c0);
  if (r0 < 0 || c0 < 0 || r1 >= rows_ || c1 >= cols_) return false;
  // The whole area is checked before anything is written, so an overlapping record is refused
  // without leaving marks behind.
  for (int r = r0; r <= r1; ++r) {
    for (int c = c0; c <= c1; ++c) {
      if (mark(r, c) != kFree) return false;
    }
  }
  for (int r = r0; r <= r1; ++r) {
    for (int c = c0; c <= c1; ++c) {
      marks_[index(r, c)] = kCovered;
      owners_[index(r, c)] = record;
    }
  }
  // Set after the fill, which has marked this corner as covered too.
  marks_[index(r0, c0)] = kFirst;
  return true;
}

}  // namespace morvent::conversion
