#include "writers/markup/rtf_table_rows.h"

#include <algorithm>
#include <cmath>

#include "writers/markup/table_cell_grid.h"

namespace velrtf {

namespace {

using morvent::conversion::TableCellGrid;

// `sizes` when it has `count` entries, else `extent` shared out evenly (at least 1 point each).
std::vector<int> sizes_or_even(const std::vector<int>& sizes, int count, float extent) {
  if (static_cast<int>(sizes.size()) == count) return sizes;
  const float share = std::isfinite(extent) && count > 0 ? extent / static_cast<float>(count) : 0;
  return std::vector<int>(static_cast<std::size_t>(count),
                          std::max(1, static_cast<int>(std::min(share, 1e6f))));
}

std::string cell_text(const nimbel::common::TableObject& table, int record) {
  std::string text;
  if (record < 0 || static_cast<std::size_t>(record) >= table.cell_texts.size()) return text;
  for (const auto& object : table.cell_texts[static_cast<std::size_t>(record)]) {
    text += object.get_text(false);
  }
  return text;
}

}  // namespace

RtfTableRows::RtfTableRows(const nimbel::common::TableObject& table) {
  const TableCellGrid grid(table);
  if (!grid.usable() || grid.rows() == 0 || grid.cols() == 0) return;
  widths_ = sizes_or_even(table.width_of_cols, grid.cols(), table.rect.right - table.rect.left);
  heights_ = sizes_or_even(table.height_of_rows, grid.rows(), table.rect.bottom - table.rect.top);
  texts_.assign(static_cast<std::size_t>(grid.rows()),
                std::vector<std::string>(static_cast<std::size_t>(grid.cols())));
  for (int r = 0; r < grid.rows(); ++r) {
    for (int c = 0; c < grid.cols(); ++c) texts_[r][c] = cell_text(table, grid.record(r, c));
  }
}

}  // namespace velrtf
