#pragma once

#include <string>

#include <pugixml.hpp>

#include "docx/model/header_footer.h"
#include "docx/model/paragraph.h"
#include "docx/package/package.h"
#include "docx/writer/serialization_state.h"

namespace razizov::serialize::detail {

// The XML text of a header (w:hdr) or footer (w:ftr) part named `partName`: the root with
// its namespaces, the raw fragment's top-level nodes when it parses, then the paragraphs.
// Relationships made while writing belong to the part and count from rId1; the other
// counters of `state` run on.
std::string build_header_xml(opc::Package& package, SerializationState& state,
                             const std::string& partName, const model::Header& header);
std::string build_footer_xml(opc::Package& package, SerializationState& state,
                             const std::string& partName, const model::Footer& footer);

// The paragraphs among `blocks`; the first is merged with the template paragraph, and the
// template alone is written when there is none.
void append_header_footer_blocks(EmitContext& ctx, pugi::xml_node root,
                                 const model::Paragraph& templateParagraph,
                                 const model::BlockList& blocks);

// A w:p whose properties are the template's overridden by the first paragraph's (spacing
// merged attribute by attribute), holding the first paragraph's inline content.
void append_header_footer_first_paragraph(EmitContext& ctx, pugi::xml_node root,
                                          const model::Paragraph& templateParagraph,
                                          const model::Paragraph& first);

}  // namespace razizov::serialize::detail
