#pragma once

#include <pugixml.hpp>

#include "docx/model/run_style.h"

namespace razizov::serialize::detail {

// Writes the content of a w:rPr in schema order. With `complexScriptSize` a w:szCs with the
// w:sz value follows w:sz (paragraph marks and document defaults).
void append_run_style_rPr(pugi::xml_node rPr, const model::RunStyle& style,
                          bool complexScriptSize = false);

}  // namespace razizov::serialize::detail
