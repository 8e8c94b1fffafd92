#pragma once

#include <string>

namespace razizov::serialize::detail {

// The text of "word/theme/theme1.xml": a fixed DrawingML theme.
std::string build_theme1_xml();

}  // namespace razizov::serialize::detail
