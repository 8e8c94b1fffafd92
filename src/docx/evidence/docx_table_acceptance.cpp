#include "docx/evidence/docx_table_acceptance.h"

#include <algorithm>

namespace morvent::conversion::docx {

namespace {

bool inside_grid(const nimbel::common::CellPosition& p, int rows, int cols) {
  return p.start_row >= 1 && p.start_row <= p.end_row && p.end_row <= rows && p.start_col >= 1 &&
         p.start_col <= p.end_col && p.end_col <= cols;
}

}  // namespace

bool DocxTableAcceptance::accepts(const nimbel::common::TableObject& table) {
  if (table.rows < 1 || table.cols < 1 || table.rows > kMaxRows || table.cols > kMaxColumns) return false;
  return std::all_of(table.table_cells.begin(), table.table_cells.end(),
                     [&](const auto& cell) { return inside_grid(cell.first, table.rows, table.cols); });
}

}  // namespace morvent::conversion::docx
