#pragma once

#include <cmath>

#include "model/rotation_tolerance.h"
#include "model/text_object.h"

namespace morvent::core {

// A text object built from turned lines (a floating frame's, a span's of its own) carries their
// rotation; for every text object its first line's stands for it.
inline bool is_upright_text(const nimbel::common::TextObject& text) {
  return text.lines.empty() || std::fabs(text.lines.front().rotation) <= nimbel::common::kRotationTolerance;
}

}  // namespace morvent::core
