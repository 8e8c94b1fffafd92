#include "writers/markup/rtf_object_text.h"

#include <algorithm>
#include <cmath>

namespace velrtf {

namespace {

// Font sizes in half-points per point of the span's size.
constexpr double kHalfPointsPerPoint = 1.6;
constexpr double kMaxFontSize = 1e6;

}  // namespace

std::string text_lines(const nimbel::common::TextObject& text) {
  std::string lines = text.get_text(true);
  if (!lines.empty()) lines.pop_back();
  return lines;
}

nimbel::common::Style deciding_style(const nimbel::common::TextObject& text) {
  nimbel::common::Style style;
  for (const auto& line : text.lines) {
    if (!line.spans.empty()) style = line.spans.front().style;
  }
  return style;
}

int font_half_points(const nimbel::common::Style& style) {
  const double size = std::isfinite(style.font_size) ? style.font_size : 0.0;
  return static_cast<int>(std::clamp(size, 0.0, kMaxFontSize) * kHalfPointsPerPoint);
}

}  // namespace velrtf
