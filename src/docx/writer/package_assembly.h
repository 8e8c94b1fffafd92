#pragma once

#include <string>

#include <pugixml.hpp>

#include "docx/model/document.h"
#include "docx/package/package.h"
#include "docx/writer/serialization_state.h"

namespace razizov::serialize {

// Turns a finished document tree into a complete Word package; only reads the tree.
opc::Package buildPackage(const model::Doc& doc);

namespace detail {

void add_legacy_root_relationships(opc::Package& package);
void add_legacy_document_settings_relationship(opc::Package& package);
void add_legacy_content_type_overrides(opc::Package& package);
void add_legacy_minimal_parts(opc::Package& package, const model::Doc& doc);
void emit_document_numbering_part(opc::Package& package, SerializationState& state,
                                  const model::Doc& doc);
void emit_document_styles_part(opc::Package& package, SerializationState& state,
                               const model::Doc& doc);
// The body's XML, with its written runs in place, becomes the main part; the tree and the runs
// are emptied once they have been written out.
void emit_document_main_part(opc::Package& package, DocumentXmlBuildResult& body);

}  // namespace detail

}  // namespace razizov::serialize
