#pragma once

#include <unordered_map>

#include <pugixml.hpp>

#include "docx/model/document.h"
#include "docx/package/package.h"
#include "docx/writer/serialization_state.h"

namespace razizov::serialize::detail {

// Writes the header and footer parts of the document, their relationships from the main
// part and their references into the body's section properties. With section
// registrations, each run of sections sharing a header (footer) gets one part, referenced
// from the run's first section; the others inherit it. Without, the document's own header
// and footer (an empty one standing in for a missing one) serve the final section.
void emit_document_header_footer_parts(
    opc::Package& package, const model::Doc& doc, SerializationState& state,
    pugi::xml_node sectPr,
    const std::unordered_map<const model::SectionBreak*, pugi::xml_node>& sectionNodes);

}  // namespace razizov::serialize::detail
