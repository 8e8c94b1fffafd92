#pragma once

#include <pugixml.hpp>

#include "docx/model/menu_paragraph.h"
#include "docx/model/table_of_contentsdt.h"
#include "docx/writer/serialization_state.h"

namespace razizov::serialize::detail {

// One w:p: the entry's paragraph properties with its tab stop, the title in a hyperlink to
// the anchor followed by a tab run, then the page number as plain text.
void append_menu_paragraph(EmitContext& ctx, pugi::xml_node parent,
                           const model::MenuParagraph& entry);

// A w:sdt marked as a table of contents; its entries and paragraphs inside, tables skipped.
void append_table_of_contents_sdt(EmitContext& ctx, pugi::xml_node parent,
                                  const model::TableOfContentSDT& toc);

}  // namespace razizov::serialize::detail
