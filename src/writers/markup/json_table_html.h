#pragma once

#include <string>

#include "model/table_object.h"

namespace veljson {

// The HTML text of a table record: cells in the table's order, rows opened as the cells' first
// rows advance, empty cells where spans of earlier rows leave gaps, cell texts HTML-escaped.
std::string table_html(const nimbel::common::TableObject& table);

}  // namespace veljson
