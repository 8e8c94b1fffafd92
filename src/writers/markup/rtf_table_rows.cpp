#include "writers/markup/rtf_table_rows.h"

#include <algorithm>
#include <cmath>

#include "writers/markup/rtf_object_text.h"
#include "writers/markup/table_cell_grid.h"

namespace velrtf {

namespace {

using morvent::conversion::TableCellGrid;

constexpr int kMergeFirst = 1;
constexpr int kMergedIntoAbove = 2;

// `sizes` when it has `count` entries, else `extent` shared out evenly (at least 1 point each).
std::vector<int> sizes_or_even(const std::vector<int>& sizes, int count, float extent) {
  if (static_cast<int>(sizes.size()) == count) return sizes;
  const float share = std::isfinite(extent) && count > 0 ? extent / static_cast<float>(count) : 0;
  return std::vector<int>(static_cast<std::size_t>(count),
                          std::max(1, static_cast<int>(std::min(share, 1e6f))));
}

// The texts of the record's objects, a line each, so that no two words run together.
std::string cell_text(const nimbel::common::TableObject& table, int record) {
  std::string text;
  if (static_cast<std::size_t>(record) >= table.cell_texts.size()) return text;
  for (const auto& object : table.cell_texts[static_cast<std::size_t>(record)]) {
    const std::string lines = text_lines(object);
    if (lines.empty()) continue;
    if (!text.empty()) text += '\n';
    text += lines;
  }
  return text;
}

// The size of the first of the record's objects, in half-points; 0 without one.
int cell_font_size(const nimbel::common::TableObject& table, int record) {
  if (static_cast<std::size_t>(record) >= table.cell_texts.size()) return 0;
  const auto& objects = table.cell_texts[static_cast<std::size_t>(record)];
  return objects.empty() ? 0 : font_half_points(deciding_style(objects.front()));
}

// The cell at (row, col) of the grid; `col` moves past the columns it spans.
librtf::RtfCell cell_at(const nimbel::common::TableObject& table, const TableCellGrid& grid,
                        int row, int& col) {
  librtf::RtfCell cell;
  const int record = grid.owner(row, col);
  if (record < 0) {
    ++col;
    return cell;
  }
  const nimbel::common::CellPosition& place = table.table_cells[record].first;
  const int first_col = place.start_col - 1;
  const int last_col = std::max(place.end_col - 1, first_col);
  const int last_row = std::max(place.end_row - 1, place.start_row - 1);
  cell.columns = last_col - col + 1;
  if (grid.mark(row, col) == TableCellGrid::kFirst) {
    cell.text = cell_text(table, record);
    cell.font_size = cell_font_size(table, record);
    cell.vertical_merge = last_row > row ? kMergeFirst : 0;
  } else {
    cell.vertical_merge = kMergedIntoAbove;
  }
  col = last_col + 1;
  return cell;
}

}  // namespace

RtfTableRows::RtfTableRows(const nimbel::common::TableObject& table) {
  const TableCellGrid grid(table);
  if (!grid.usable() || grid.rows() == 0 || grid.cols() == 0) return;
  widths_ = sizes_or_even(table.width_of_cols, grid.cols(), table.rect.right - table.rect.left);
  heights_ = sizes_or_even(table.height_of_rows, grid.rows(), table.rect.bottom - table.rect.top);
  cells_.resize(static_cast<std::size_t>(grid.rows()));
  for (int r = 0; r < grid.rows(); ++r) {
    for (int c = 0; c < grid.cols();) cells_[r].push_back(cell_at(table, grid, r, c));
  }
}

}  // namespace velrtf
