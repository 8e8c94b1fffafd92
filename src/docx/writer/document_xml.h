#pragma once

#include <cstddef>
#include <memory>

#include "docx/model/document.h"
#include "docx/package/package.h"
#include "docx/writer/serialization_state.h"

namespace razizov::serialize::detail {

// Blocks added to the body between two writes of its settled children.
constexpr std::size_t kBodyFlushBatch = 64;

// Builds the w:document tree of the main part. Relationships made on the way go to
// "word/document.xml"; the section-properties nodes are kept for the header and footer
// references. Settled body children are written out every `flush_batch` blocks (0: never).
std::unique_ptr<DocumentXmlBuildResult> build_document_xml(opc::Package& package,
                                                           const model::Doc& doc,
                                                           SerializationState& state,
                                                           std::size_t flush_batch = kBodyFlushBatch);

}  // namespace razizov::serialize::detail
