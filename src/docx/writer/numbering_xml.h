#pragma once

#include <string>

#include <pugixml.hpp>

#include "docx/model/document.h"

namespace razizov::serialize::detail {

// The text of "word/numbering.xml": one w:abstractNum per registered numbering, then one
// w:num each, in registration order (the root alone when none is registered).
std::string build_numbering_xml(const model::Doc& doc);

// w:abstractNum with its id, multi-level type and template; the levels follow.
pugi::xml_node append_abstract_num_shell(pugi::xml_node root, int abstractId);
// w:lvl 0 of a built-in or symbol numbering up to w:lvlJc.
pugi::xml_node append_level(pugi::xml_node abstractNum, const char* format,
                            const std::string& levelText);
// The fixed indents and run properties of a built-in level; returns its w:rPr.
pugi::xml_node append_default_level_layout(pugi::xml_node lvl);

}  // namespace razizov::serialize::detail
