#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "docx/model/document.h"
#include "font/font_info.h"

namespace razizov::serialize::detail {

// The text of "word/fontTable.xml": one w:font per font name the document uses (the font
// list, style defaults, body blocks, numbering and the document header and footer), in
// byte order, each described by the curated Word families, the font catalogue or, for
// names known to neither, keywords in the name.
std::string build_font_table_xml(const model::Doc& doc);

// The first catalogue face whose family key equals the name's key, or null.
const nimbel::common::FontInfo* find_font_info(std::string_view name);

// Eight upper-case hexadecimal digits.
std::string uint32_to_hex(std::uint32_t value);

}  // namespace razizov::serialize::detail
