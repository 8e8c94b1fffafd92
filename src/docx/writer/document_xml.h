#pragma once

#include <memory>

#include "docx/model/document.h"
#include "docx/package/package.h"
#include "docx/writer/serialization_state.h"

namespace razizov::serialize::detail {

// Builds the w:document tree of the main part. Relationships made on the way go to
// "word/document.xml"; the section-properties nodes are kept for the header and footer
// references.
std::unique_ptr<DocumentXmlBuildResult> build_document_xml(opc::Package& package,
                                                           const model::Doc& doc,
                                                           SerializationState& state);

}  // namespace razizov::serialize::detail
