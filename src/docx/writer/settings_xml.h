#pragma once

#include <string>

#include "docx/model/document.h"

namespace razizov::serialize::detail {

// The text of "word/settings.xml": fixed compatibility settings plus the document's
// background switch, read-only protection and variables.
std::string build_settings_xml(const model::Doc& doc);

}  // namespace razizov::serialize::detail
