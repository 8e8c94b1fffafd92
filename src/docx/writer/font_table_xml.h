#pragma once

#include <cstdint>
#include <string>

#include "docx/model/document.h"

namespace razizov::serialize::detail {

// The text of "word/fontTable.xml": one w:font per entry of the document's font table, in
// the table's order, with the fields each entry holds.
std::string build_font_table_xml(const model::Doc& doc);

// Eight upper-case hexadecimal digits.
std::string uint32_to_hex(std::uint32_t value);

}  // namespace razizov::serialize::detail
