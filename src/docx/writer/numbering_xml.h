#pragma once

#include <string>

#include "docx/model/document.h"

namespace razizov::serialize::detail {

// The text of "word/numbering.xml". No list numbering is modelled yet, so the part holds an
// empty w:numbering root (every package carries the part).
std::string build_numbering_xml(const model::Doc& doc);

}  // namespace razizov::serialize::detail
