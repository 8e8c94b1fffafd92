#pragma once

#include <string>
#include <vector>

#include "docx/model/document.h"

namespace morvent::conversion::docx {

// The font table of the document: one entry per font name it uses, in byte order. A curated
// Word family (or its native name) gets its alternate name, charset, family and pitch; a face
// of the machine's catalogue gets its full metadata; any other name is described by keywords in
// the name.
std::vector<razizov::model::FontTableEntry> resolve_font_table(const razizov::model::Doc& doc);

// The entry of one font name, resolved as above.
razizov::model::FontTableEntry resolve_font_table_entry(const std::string& name);

}  // namespace morvent::conversion::docx
