#pragma once

#include <pugixml.hpp>

#include "docx/model/shape.h"
#include "docx/model/text_frame.h"
#include "docx/writer/serialization_state.h"

namespace razizov::serialize::detail {

// A run holding the shape as a DrawingML text box behind the text (no fallback).
void append_shape_inline(EmitContext& ctx, pugi::xml_node parent, const model::Shape& shape);

// A run holding the frame: a DrawingML text box with a VML fallback; in a footer part behind
// the text and without fallback; vertical or VML-only frames in VML alone.
void append_text_frame_inline(EmitContext& ctx, pugi::xml_node parent,
                              const model::TextFrame& frame);

// The VML text box of a frame (w:pict > v:shape) under `parent`.
void append_text_frame_vml_shape(EmitContext& ctx, pugi::xml_node parent,
                                 const model::TextFrame& frame);

}  // namespace razizov::serialize::detail
