#pragma once

#include <cmath>
#include <cstdint>

#include "model/text_model.h"

namespace morvent::utils {

// A float greater than 0 and finite. Asked for every glyph in some passes, hence inline.
inline bool is_positive_finite(float value) { return value > 0.0f && std::isfinite(value); }
// U+0000, tab, line feed, carriage return, space, no-break space, zero-width space,
// ideographic space and the byte-order mark.
inline bool is_layout_whitespace(uint32_t code_point) {
  switch (code_point) {
    case 0x0000:
    case 0x0009:
    case 0x000A:
    case 0x000D:
    case 0x0020:
    case 0x00A0:
    case 0x200B:
    case 0x3000:
    case 0xFEFF:
      return true;
    default:
      return false;
  }
}

// A visible character: a valid glyph box and a code point that is not layout whitespace.
// Asked for every glyph in many passes, hence inline.
inline bool is_meaningful_layout_char(const nimbel::common::Char& c) {
  return c.box.valid() && !is_layout_whitespace(c.code_point);
}
bool span_has_meaningful_layout_char(const nimbel::common::TextSpan& span);

}  // namespace morvent::utils
