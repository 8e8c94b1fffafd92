#include "model/layout_chars.h"

#include <algorithm>
#include <cmath>

namespace morvent::utils {

bool is_positive_finite(float value) { return value > 0.0f && std::isfinite(value); }

bool span_has_meaningful_layout_char(const nimbel::common::TextSpan& span) {
  return std::any_of(span.chars.begin(), span.chars.end(), is_meaningful_layout_char);
}

}  // namespace morvent::utils
