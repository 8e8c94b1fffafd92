#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

namespace morvent::core {

// round(points x 20) to the nearest signed 64-bit integer, halves away from zero; empty when
// the value is not finite or the product does not fit.
std::optional<int64_t> docx_twips(double points);

// 2^63: the first magnitude a signed 64-bit twips value cannot hold.
inline constexpr double kTwipsLimit = 9223372036854775808.0;

// Layout whitespace without the byte-order mark: every other code point is a visible glyph
// of the flow.
bool is_docx_flow_whitespace(uint32_t code_point);

// Lines and runs tilted by at most 0.01 radians count as upright.
inline bool is_docx_upright(float rotation) { return std::fabs(rotation) <= 0.01f; }

}  // namespace morvent::core
