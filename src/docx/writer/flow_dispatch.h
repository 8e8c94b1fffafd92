#pragma once

#include <pugixml.hpp>

#include "docx/model/node.h"
#include "docx/writer/serialization_state.h"

namespace razizov::serialize::detail {

// Writes a block when its kind has a writer and its bit is in `mask`; returns whether it did.
bool append_supported_flow_block(EmitContext& ctx, pugi::xml_node parent,
                                 const model::BlockNode& block, BlockEmitMask mask);
bool supports_flow_block(model::BlockKind kind, BlockEmitPolicy policy);
bool supports_flow_block(const model::BlockNode& block, BlockEmitPolicy policy);

// Writes an inline node through the writer of its kind; returns whether one ran.
bool append_supported_inline_node(EmitContext& ctx, pugi::xml_node parent,
                                  const model::InlineNode& node);
void append_inline_node(EmitContext& ctx, pugi::xml_node parent, const model::InlineNode& node);

}  // namespace razizov::serialize::detail
