#pragma once

#include <cstdint>
#include <string>

#include <pugixml.hpp>

#include "docx/model/vml_path_shape.h"
#include "docx/writer/serialization_state.h"

namespace razizov::serialize::detail {

// "_x0000_s" and the VML shape counter, which moves on by one.
std::string next_vml_shape_id(EmitContext& ctx);

// The colour with a leading '#' (unchanged when empty or already marked).
std::string normalize_hex_color(const std::string& color);

// One v:shape of `shape` under `parent` with the given z-index; nothing for an empty path.
void append_vml_path_shape(EmitContext& ctx, pugi::xml_node parent,
                           const model::VmlPathShapeProperties& shape, std::int64_t zIndex);

// A run holding w:pict with the shape; nothing (and no id drawn) for an empty path.
void append_vml_path_shape_inline(EmitContext& ctx, pugi::xml_node parent,
                                  const model::VmlPathShape& shape);

}  // namespace razizov::serialize::detail
