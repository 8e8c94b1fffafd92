#pragma once

#include <pugixml.hpp>

#include "docx/model/drawing_group.h"
#include "docx/writer/serialization_state.h"

namespace razizov::serialize::detail {

// A run holding the group inline or anchored, its children placed relative to the group
// frame; a group that drawing_group_is_serializable refuses writes nothing.
void append_drawing_group_inline(EmitContext& ctx, pugi::xml_node parent,
                                 const model::DrawingGroup& group);

}  // namespace razizov::serialize::detail
