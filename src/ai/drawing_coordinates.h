#pragma once

#include <algorithm>
#include <cmath>

namespace morvent::utils {

// Coordinates beyond this are drawn at it: far outside any image, still well inside int.
inline constexpr float kFarDrawingCoordinate = 1 << 24;

// A coordinate the drawing calls can take: clamped to the far limit, 0 for NaN.
inline float drawable_coordinate(float value) {
  return std::isnan(value) ? 0.0f : std::clamp(value, -kFarDrawingCoordinate, kFarDrawingCoordinate);
}

}  // namespace morvent::utils
