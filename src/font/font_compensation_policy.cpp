#include "font/font_compensation_policy.h"
#include "model/ooxml_units.h"

#include <algorithm>
#include <cmath>

namespace font {

std::pair<int32_t, int32_t> FontCompensationPolicy::resolve_docx_tracking_serialization(
    const DocxTrackingSerializationEvidence& evidence) {
  using nimbel::common::kTwipsPerPoint;
  constexpr float kTightSpacingShare = 0.025f;  // of the font size
  constexpr int32_t kScaleFloor = 32;           // the scale must stay above this
  const std::pair<int32_t, int32_t> unchanged{evidence.scale, evidence.spacing};
  const float size = evidence.font_size;
  const float width = evidence.run_width;
  if (evidence.spacing >= 0 || !std::isfinite(size) || !std::isfinite(width) || size <= 0.0f ||
      width <= 0.0f) {
    return unchanged;
  }
  const float spacing_pt = static_cast<float>(evidence.spacing) / kTwipsPerPoint;
  if (-spacing_pt < kTightSpacingShare * size) return unchanged;
  const auto scale_drop = static_cast<int32_t>(std::ceil(-100.0f * spacing_pt / width));
  if (evidence.scale - scale_drop <= kScaleFloor) return unchanged;
  const long rest = std::lroundf((spacing_pt + width * static_cast<float>(scale_drop) / 100.0f) *
                                 kTwipsPerPoint);
  return {evidence.scale - scale_drop, static_cast<int32_t>(std::max(0L, rest))};
}

}  // namespace font
