#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "docx/model/table_cell.h"

namespace razizov::model {

class TableRow {
 public:
  TableRow() = default;
  explicit TableRow(int columns);

  int columnCount() const { return static_cast<int>(cells.size()); }
  // Throws std::out_of_range("columnIndex") for a bad index.
  TableCell& cell(int column);
  const TableCell& cell(int column) const;

  std::optional<std::int32_t> height;  // twips
  std::optional<std::string> heightRule;  // "exact", "atLeast" or "auto"
  std::vector<TableCell> cells;
};

}  // namespace razizov::model
