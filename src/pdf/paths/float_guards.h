#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "model/geometry.h"

// Guards for coordinates that come from documents: NaN, infinities and values beyond the range
// of the integer keys some steps derive from them.
namespace morvent::base {

inline bool is_finite_rect(const nimbel::common::Rect& r) {
  return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) &&
         std::isfinite(r.bottom);
}

inline bool is_finite_point(const nimbel::common::Point& p) {
  return std::isfinite(p.x) && std::isfinite(p.y);
}

// A sort key with a strict weak order: NaN sorts after every number.
inline float ordered_key(float value) {
  return std::isnan(value) ? std::numeric_limits<float>::infinity() : value;
}

// Truncation toward zero, empty when the value has no 32-bit integer.
inline std::optional<std::int32_t> truncate_to_int32(float value) {
  if (!(value > -2147483648.0f && value < 2147483648.0f)) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

// Truncation that always yields a key: out-of-range values clamp, NaN sorts last.
inline std::int32_t clamped_int32_key(float value) {
  if (std::isnan(value)) return std::numeric_limits<std::int32_t>::max();
  if (value <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
  if (value >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(value);
}

}  // namespace morvent::base
