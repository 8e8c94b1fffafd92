#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "docx/model/paragraph.h"
#include "docx/writer/serialization_state.h"

namespace razizov::serialize::detail {

// Appends one w:p: an always-present w:pPr, then the inline children in order.
void append_paragraph(EmitContext& ctx, pugi::xml_node parent, const model::Paragraph& paragraph);

// Writes the paragraph properties into an existing w:pPr in schema order.
void append_paragraph_pPr(pugi::xml_node pPr, const model::Paragraph& paragraph);

// Appends one border element named `name` (w:val, w:sz in eighths of a point, w:color) when
// the border is enabled.
void append_border(pugi::xml_node parent, const char* name, const model::DocxBorder& border);

// Appends the element `group` holding the enabled borders in the order given; nothing when
// none is enabled.
using NamedBorder = std::pair<const char*, const model::DocxBorder*>;
void append_border_group(pugi::xml_node parent, const char* group,
                         std::initializer_list<NamedBorder> borders);

void append_tab_stops(pugi::xml_node pPr, const std::vector<model::TabStop>& stops);

}  // namespace razizov::serialize::detail
