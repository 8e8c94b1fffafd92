#pragma once

#include <string>

#include "model/text_object.h"

namespace morvent::testing {

// A one-span marker text whose characters carry the given code points.
inline nimbel::common::TextObject marker_text(const std::u32string& text,
                                              const nimbel::common::Style& style = {}) {
  nimbel::common::TextSpan span;
  for (char32_t cp : text) span.chars.emplace_back().code_point = cp;
  span.style = style;
  nimbel::common::TextObject object;
  object.lines.emplace_back().spans.push_back(span);
  return object;
}

}  // namespace morvent::testing
