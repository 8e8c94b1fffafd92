#pragma once

#include <cmath>

namespace font {

// Above zero and finite: neither NaN nor an infinity.
inline bool is_positive_finite(double value) { return value > 0.0 && std::isfinite(value); }

}  // namespace font
