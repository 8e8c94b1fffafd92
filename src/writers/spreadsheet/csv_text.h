#pragma once

#include <string>

#include "model/table_object.h"

namespace veltxt {

// Comma-separated text of tables.
class CsvText {
 public:
  // One field: a text that a spreadsheet program would run as a formula (it begins with "=",
  // "+", "-" or "@" and is not a signed number such as "-5") gets an apostrophe in front, which
  // makes it literal text; then a field holding a comma, a double quote or a line break is put
  // between double quotes with each double quote doubled.
  static std::string Field(const std::string& text);
  // The table's cells in cell order, one field each (its paragraphs joined by line feeds), a
  // comma after a cell and a line feed after the cell that ends a table row.
  static std::string Table(const nimbel::common::TableObject& table);
};

}  // namespace veltxt
