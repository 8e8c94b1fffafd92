#pragma once

#include "model/image_object.h"
#include "model/text_object.h"

namespace morvent::utils {

// A small image that sits on a line of the text object (inside the line grown by
// kInlineImageMargin, its bottom within that distance of the line's bottom) moves into the
// object's images and is stood in the line as an image span: one kept glyph without code
// point, before the first span right of the image and as tall as that span. False, with the
// image untouched, when no line takes it.
bool move_image_span_to_text_object(nimbel::common::TextObject* text,
                                    nimbel::common::ImageObject& image);

inline constexpr float kInlineImageMargin = 3.0f;

}  // namespace morvent::utils
