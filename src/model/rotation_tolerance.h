#pragma once

namespace nimbel::common {

// Rotations (radians) up to this magnitude count as upright, and two rotations closer than it
// as equal.
inline constexpr float kRotationTolerance = 0.001f;

}  // namespace nimbel::common
