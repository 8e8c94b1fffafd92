#pragma once

#include <pugixml.hpp>

#include "docx/model/drawing_path_group.h"
#include "docx/writer/serialization_state.h"

namespace razizov::serialize::detail {

// A run holding the group as a wpg group of custom-geometry shapes, inside
// mc:AlternateContent with the VML shapes as fallback when the group has any. A group
// without shapes writes nothing.
void append_drawing_path_group_inline(EmitContext& ctx, pugi::xml_node parent,
                                      const model::DrawingPathGroup& group);

// One wps:wsp for `shape` under a wpg:wgp, placed relative to the group frame.
void append_drawing_path_shape_child(EmitContext& ctx, pugi::xml_node group, const model::RectEmu& groupFrame,
                                     const model::DrawingPathShapeProperties& shape,
                                     std::int32_t id);

}  // namespace razizov::serialize::detail
