#pragma once

#include <cmath>

#include "model/text_object.h"

namespace morvent::core {

// Rotations up to this magnitude (radians) count as upright.
inline constexpr float kUprightRotation = 0.001f;

// Text objects carry no rotation of their own: their first line's stands for it.
inline bool is_upright_text(const nimbel::common::TextObject& text) {
  return text.lines.empty() || std::fabs(text.lines.front().rotation) <= kUprightRotation;
}

}  // namespace morvent::core
