#pragma once

#include <string>

#include <pugixml.hpp>

#include "docx/model/document.h"

namespace razizov::serialize::detail {

// The text of "word/styles.xml": the document defaults, then the style operations replayed
// in order over the growing w:styles element.
std::string build_styles_xml(const model::Doc& doc);
std::string build_structured_styles_xml(const model::Doc& doc);

pugi::xml_node find_style_by_id(pugi::xml_node styles, const std::string& styleId);
void ensure_style_common(pugi::xml_node style, const char* type, const std::string& styleId,
                         const std::string& name, const std::string& basedOn);
// Copies `style` into `styles`, replacing a style with the same id in place.
void upsert_style_node(pugi::xml_node styles, pugi::xml_node style);

}  // namespace razizov::serialize::detail
