#pragma once

#include <cstdint>

#include "model/text_model.h"

namespace morvent::utils {

// A float greater than 0 and finite.
bool is_positive_finite(float value);
// U+0000, tab, line feed, carriage return, space, no-break space, zero-width space,
// ideographic space and the byte-order mark.
bool is_layout_whitespace(uint32_t code_point);
// A visible character: a valid glyph box and a code point that is not layout whitespace.
bool is_meaningful_layout_char(const nimbel::common::Char& c);
bool span_has_meaningful_layout_char(const nimbel::common::TextSpan& span);

}  // namespace morvent::utils
