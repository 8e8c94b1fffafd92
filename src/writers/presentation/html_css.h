#pragma once

#include <string>

#include "model/geometry.h"
#include "model/text_model.h"

namespace velhtml {

// The inline CSS texts of the HTML output; lengths in points.
class HtmlCss {
 public:
  // Font size, weight, style, decoration lines, background, family and colour of a span, in that
  // order.
  static std::string text_style_to_css(const nimbel::common::Style& style);
  // An absolute position at the rectangle's left and top (and its height when asked) with zero
  // margin, border and padding.
  static std::string object_location_to_css(const nimbel::common::Rect& rect, bool with_height);
  // "rgba(r, g, b, a)" with the stored components 0..255.
  static std::string rgba(const nimbel::common::Color& color);
  // The shortest form with up to six significant digits (12, 10.5, 595.276).
  static std::string number(float value);
  // Six decimals (12.000000).
  static std::string fixed(float value);
};

}  // namespace velhtml
