#pragma once

namespace nimbel::common {

// Office Open XML lengths per page-model point: twips (twentieths of a point) and English Metric
// Units. Integers, so integer lengths stay exact; divide a floating-point value by them.
inline constexpr int kTwipsPerPoint = 20;
inline constexpr int kEmuPerPoint = 12700;

}  // namespace nimbel::common
