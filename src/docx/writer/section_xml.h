#pragma once

#include <pugixml.hpp>

#include "docx/model/document.h"
#include "docx/model/section_break.h"
#include "docx/model/section_page_setup.h"

namespace razizov::serialize::detail {

// Writes or updates the children and attributes of a w:sectPr from `setup`, each child found
// or created in schema position. Does nothing on an empty node.
void apply_section_page_setup(const model::SectionPageSetup& setup, pugi::xml_node sectPr);
void append_sectPr_text_direction(pugi::xml_node sectPr, model::PageTextDirection direction);

// Puts a new w:sectPr for `sectionBreak` into the pPr of the body's last paragraph (or of a
// new one) and returns it.
pugi::xml_node append_section_break_paragraph(pugi::xml_node body,
                                              const model::SectionBreak& sectionBreak);

// Appends the closing 1-twip paragraph and the final w:sectPr of the body; returns the latter.
pugi::xml_node ensure_trailing_section_properties(const model::Doc& doc, pugi::xml_node body);

// Points the "default" reference named `elementName` (and the "first" one when the section
// has a distinct first page) at `relationshipId`.
void insert_reference_node(pugi::xml_node sectPr, const char* elementName,
                           const char* relationshipId);

}  // namespace razizov::serialize::detail
