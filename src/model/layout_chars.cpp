#include "model/layout_chars.h"

#include <algorithm>
#include <cmath>

namespace morvent::utils {

bool is_positive_finite(float value) { return value > 0.0f && std::isfinite(value); }

bool is_layout_whitespace(uint32_t code_point) {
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

bool is_meaningful_layout_char(const nimbel::common::Char& c) {
  return c.box.valid() && !is_layout_whitespace(c.code_point);
}

bool span_has_meaningful_layout_char(const nimbel::common::TextSpan& span) {
  return std::any_of(span.chars.begin(), span.chars.end(), is_meaningful_layout_char);
}

}  // namespace morvent::utils
