#pragma once

#include <string>

#include "docx/model/document.h"

namespace razizov::serialize::detail {

// The text of "word/fontTable.xml". Font declarations are not written yet: the part holds an
// empty w:fonts root, and Word resolves the run fonts by name.
std::string build_font_table_xml(const model::Doc& doc);

}  // namespace razizov::serialize::detail
