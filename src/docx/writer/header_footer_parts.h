#pragma once

#include <unordered_map>

#include <pugixml.hpp>

#include "docx/model/document.h"
#include "docx/package/package.h"
#include "docx/writer/serialization_state.h"

namespace razizov::serialize::detail {

// Writes the header and footer parts of the document and their references into the body's
// section properties. Header and footer content is not written yet: the document's headers
// and footers produce no part, and the sections get no reference.
void emit_document_header_footer_parts(
    opc::Package& package, const model::Doc& doc, SerializationState& state,
    pugi::xml_node sectPr,
    const std::unordered_map<const model::SectionBreak*, pugi::xml_node>& sectionNodes);

}  // namespace razizov::serialize::detail
