/*
 * Converts points to 64-bit twips with a range check and classifies the code points that take up
 * only blank space.
 */
#include "analysis/page_layout/docx_flow_units.h"

#include <cmath>

namespace morvent::core {
namespace {

constexpr double kTwipsPerPoint = 20.0;
// 2^63: the first magnitude a signed 64-bit integer cannot hold.
constexpr double kInt64Limit = 9223372036854775808.0;

}  // namespace

std::optional<int64_t> docx_twips(double points) {
  const double product = points * kTwipsPerPoint;
  // This must precede llround, whose result is unspecified when it does not fit; 12.34 pt passes
  // and gives 246.8, rounded to 247.
  if (!std::isfinite(product) || std::fabs(product) >= kInt64Limit) return std::nullopt;
  return static_cast<int64_t>(std::llround(product));
}

bool is_layout_whitespace(uint32_t code_point) {
  switch (code_point) {
    case 0x0000:
    case 0x0009:
    case 0x000A:
    case 0x000D:
    case 0x0020:
    case 0x00A0:
    case 0x200B:
    case 0x3000:
      return true;
    default:
      return false;
  }
}

}  // namespace morvent::core
