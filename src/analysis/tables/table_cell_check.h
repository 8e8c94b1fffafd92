#pragma once

#include "model/table_object.h"

namespace morvent::utils {

// Consistency of a recognized grid.
class TableCellCheck {
 public:
  // Drops adjacent duplicate cells, rejects two cells anchored at the same grid slot (cells are
  // expected sorted by start row and column), fills every uncovered slot with a 1 x 1 cell built
  // from the row heights and column widths, and sorts the cells by start row, then column.
  static bool check_table_cell(nimbel::common::TableObject& table);
};

}  // namespace morvent::utils
