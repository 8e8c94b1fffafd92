#pragma once

#include <set>
#include <string>

#include "docx/model/document.h"

namespace morvent::conversion::docx {

// Every font name the document uses (the font list, style defaults, body blocks, numbering and
// the document header and footer), in byte order; contents controls do not count.
std::set<std::string> collect_document_font_names(const razizov::model::Doc& doc);

}  // namespace morvent::conversion::docx
