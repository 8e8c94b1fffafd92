#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "model/ooxml_units.h"

// Word units of page-model lengths in points.
namespace morvent::conversion::docx {

// A length in Word units truncated toward zero and saturated to the 32-bit range; NaN is 0.
inline std::int32_t saturated_int32(double units) {
  if (std::isnan(units)) return 0;
  constexpr double kLow = std::numeric_limits<std::int32_t>::min();
  constexpr double kHigh = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::clamp(units, kLow, kHigh));
}

// Points x 12700 truncated toward zero through a 32-bit integer; out-of-range values saturate.
inline std::int64_t to_emu(double points) { return saturated_int32(points * nimbel::common::kEmuPerPoint); }

inline double emu_to_points(std::int64_t emu) { return static_cast<double>(emu) / nimbel::common::kEmuPerPoint; }

// lround(points x 20), saturated to the 32-bit range.
inline std::int32_t to_twips(double points) {
  return saturated_int32(std::round(points * nimbel::common::kTwipsPerPoint));
}

// floor(points x 20), saturated: a side margin or indent written so never leaves a line less
// room than it had on the page, so a fitted line that filled its room still fits in Word.
inline std::int32_t to_room_twips(double points) {
  return saturated_int32(std::floor(points * nimbel::common::kTwipsPerPoint));
}

}  // namespace morvent::conversion::docx
