#include "docx/evidence/table_row_heights.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace morvent::conversion::docx {

namespace {

using nimbel::common::CellBorderStyle;
using razizov::model::DocxBorder;

bool drawn(const DocxBorder& border) { return border.enabled && border.style != CellBorderStyle::kNone; }

std::int32_t border_twips(double width) { return static_cast<std::int32_t>(std::lround(width * 20.0)); }

// The widest drawn bottom border of the row's shown cells; empty when none of them sets one.
std::optional<double> widest_cell_bottom(const razizov::model::TableRow& row) {
  std::optional<double> widest;
  for (const auto& cell : row.cells) {
    if (cell.covered || !cell.bottomBorder.enabled) continue;
    const double width = drawn(cell.bottomBorder) ? cell.bottomBorder.width : 0.0;
    widest = std::max(widest.value_or(0.0), width);
  }
  return widest;
}

}  // namespace

std::vector<DocxTableRowHeightDecision> resolve_docx_table_row_height_decisions(
    const nimbel::common::TableObject& table) {
  std::vector<DocxTableRowHeightDecision> decisions(static_cast<std::size_t>(std::max(table.rows, 0)));
  for (std::size_t i = 0; i < decisions.size() && i < table.height_of_rows.size(); ++i) {
    decisions[i].height_pt = table.height_of_rows[i];
  }
  return decisions;
}

std::int32_t resolve_docx_table_serialized_row_height_twips(const razizov::model::Table& table, int row,
                                                            std::int32_t height_twips) {
  std::int32_t height = height_twips;
  if (row >= 0 && row < table.rowCount()) {
    if (const auto widest = widest_cell_bottom(table.rows[static_cast<std::size_t>(row)])) {
      height -= border_twips(*widest);
    } else {
      const DocxBorder& border = row + 1 == table.rowCount() ? table.bottomBorder : table.insideHBorder;
      if (drawn(border)) height -= border_twips(border.width);
    }
  }
  return height < 1 ? 0 : height;
}

}  // namespace morvent::conversion::docx
