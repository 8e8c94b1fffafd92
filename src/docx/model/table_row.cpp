/*
 * Builds a table row with a given number of default cells and gives bounds-checked access to them.
 */
#include "docx/model/table_row.h"

#include <stdexcept>

namespace razizov::model {

TableRow::TableRow(int columns) {
  // A zero or negative count leaves the row without cells.
  if (columns > 0) cells.resize(static_cast<std::size_t>(columns));
}

TableCell& TableRow::cell(int column) {
  if (column < 0 || column >= columnCount()) throw std::out_of_range("columnIndex");
  return cells[static_cast<std::size_t>(column)];
}

const TableCell& TableRow::cell(int column) const {
  if (column < 0 || column >= columnCount()) throw std::out_of_range("columnIndex");
  return cells[static_cast<std::size_t>(column)];
}

}  // namespace razizov::model
