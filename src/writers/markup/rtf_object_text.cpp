/*
 * Reduces a text object to plain lines, one style that stands for the whole object, and that
 * style's size as an integer that is bounded before conversion.
 */
#include "writers/markup/rtf_object_text.h"

#include <algorithm>
#include <cmath>

#include "analysis/text/object_text.h"

namespace velrtf {

namespace {

// Font sizes in half-points per point of the span's size.
constexpr double kHalfPointsPerPoint = 1.6;
constexpr double kMaxFontSize = 1e6;

}  // namespace

std::string text_lines(const nimbel::common::TextObject& text) {
  std::string lines;
  for (std::size_t i = 0; i < text.lines.size(); ++i) {
    if (i > 0) lines += '\n';
    for (const std::string& piece : morvent::utils::line_span_texts(text.lines[i])) lines += piece;
  }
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
  // The clamp bounds the product at 1.6 million, which fits an int; 12 points gives 19.2 and is
  // cut to 19.
  return static_cast<int>(std::clamp(size, 0.0, kMaxFontSize) * kHalfPointsPerPoint);
}

}  // namespace velrtf
