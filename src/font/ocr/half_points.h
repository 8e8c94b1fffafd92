#pragma once

#include <algorithm>
#include <cmath>

// Whole half points, the unit the OCR size passes give font sizes in.
namespace font {

// max(0.5, round(2x) / 2), halves away from zero, for a positive finite x; 0 otherwise.
inline float half_point_size(float x) {
  return std::isfinite(x) && x > 0.0f ? std::max(0.5f, std::round(2.0f * x) / 2.0f) : 0.0f;
}
inline float floor_half_point(float x) { return std::floor(2.0f * x) / 2.0f; }
inline float ceil_half_point(float x) { return std::ceil(2.0f * x) / 2.0f; }

}  // namespace font
