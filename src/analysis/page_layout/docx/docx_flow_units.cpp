/*
 * Converts points to whole twips and decides which code points count as flow whitespace.
 */
#include "analysis/page_layout/docx/docx_flow_units.h"

#include <cmath>

#include "model/layout_chars.h"
#include "model/ooxml_units.h"

namespace morvent::core {
namespace {

using nimbel::common::kTwipsPerPoint;
constexpr uint32_t kByteOrderMark = 0xFEFF;

}  // namespace

std::optional<int64_t> docx_twips(double points) {
  const double product = points * kTwipsPerPoint;
  // Must precede the rounding, because llround has no specified result for NaN or values out of
  // range.
  if (!std::isfinite(product) || std::fabs(product) >= kTwipsLimit) return std::nullopt;
  return static_cast<int64_t>(std::llround(product));
}

bool is_docx_flow_whitespace(uint32_t code_point) {
  return code_point != kByteOrderMark && utils::is_layout_whitespace(code_point);
}

}  // namespace morvent::core
