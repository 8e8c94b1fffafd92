#pragma once

#include "model/geometry.h"
#include "model/text_model.h"
#include "model/text_object.h"

// Indented line pairs that still belong to one paragraph.
namespace morvent::utils {

// `below` hangs in from `above` (by at least max(0.35 x size, 1.5)) while `above` starts at
// the container's left edge and `below` within 2.5 font sizes of it.
bool is_ocr_hanging_indent_continuation(const nimbel::common::TextLine& above,
                                        const nimbel::common::TextLine& below,
                                        const nimbel::common::Rect& container, float font_size);

// The one-line upper object is a first line indented from `below`, which starts at the
// container's left edge, continues the source paint order and was wrapped naturally.
bool is_native_first_line_indent_continuation(const nimbel::common::TextObject& upper,
                                              const nimbel::common::TextLine& above,
                                              const nimbel::common::TextLine& below,
                                              const nimbel::common::Rect* container,
                                              float font_size);

// The indent between two lines that counts as deliberate: max(0.35 x size, 1.5).
float flow_indent_threshold(float font_size);

}  // namespace morvent::utils
