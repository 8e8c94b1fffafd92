#pragma once

#include <cstddef>
#include <vector>

#include "model/table_object.h"

// The record lists of a table object as the Word table builder reads them, as table recognition
// fills them: per-position grid rectangles and borders (row-major over rows x columns) and
// per-cell border records, parallel to the cell records.
namespace morvent::conversion::docx {

inline const std::vector<nimbel::common::Rect>& grid_rects(const nimbel::common::TableObject& table) {
  return table.merged_rects;
}
inline std::vector<nimbel::common::CellBorderInfo>& grid_borders(nimbel::common::TableObject& table) {
  return table.col_borders;
}
inline const std::vector<nimbel::common::CellBorderInfo>& grid_borders(
    const nimbel::common::TableObject& table) {
  return table.col_borders;
}
inline const std::vector<nimbel::common::CellBorderInfo>& record_borders(
    const nimbel::common::TableObject& table) {
  return table.row_borders;
}

// Grid rectangles and grid borders cover every position of the grid.
inline bool grid_complete(const nimbel::common::TableObject& table) {
  const std::size_t positions = static_cast<std::size_t>(table.rows) * static_cast<std::size_t>(table.cols);
  return table.rows > 0 && table.cols > 0 && grid_rects(table).size() == positions &&
         grid_borders(table).size() == grid_rects(table).size();
}

}  // namespace morvent::conversion::docx
