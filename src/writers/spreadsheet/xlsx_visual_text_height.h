#pragma once

// The height a sheet row (or a run of rows) needs so that its texts are not clipped, from the
// line metrics of the fonts their spans use.

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/text_object.h"

namespace morvent::conversion::xlsx {

// Ascent, descent and line gap in points, scaled by 4/3.
struct VisualFontLineMetrics {
  float ascent = 0.0f;
  float descent = 0.0f;
  float line_gap = 0.0f;
};

// Metrics per span style, resolved once; an entry without a value records that the style's
// font cannot be measured. One resolver serves one page.
struct VisualFontMetricsResolver {
  std::unordered_map<std::string, std::optional<VisualFontLineMetrics>> cache;
};

class VisualTextHeights {
 public:
  // Sum over all lines of all texts of max(size fallback, ascent + descent + gap of the
  // line's fonts), divided by 1.5; 0 for no texts.
  static float visual_text_minimum_height(VisualFontMetricsResolver& resolver,
                                          const std::vector<nimbel::common::TextObject>& texts);
};

}  // namespace morvent::conversion::xlsx
