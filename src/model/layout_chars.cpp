#include "model/layout_chars.h"

#include <algorithm>

namespace morvent::utils {

bool span_has_meaningful_layout_char(const nimbel::common::TextSpan& span) {
  return std::any_of(span.chars.begin(), span.chars.end(), is_meaningful_layout_char);
}

}  // namespace morvent::utils
