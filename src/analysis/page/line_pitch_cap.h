#pragma once

#include <functional>

#include "font/font_info.h"
#include "model/page.h"

namespace font {
class FontManager;
}  // namespace font

namespace morvent::utils {

// Lowers the font size of spans whose tallest glyph, in the face chosen for them, would not fit
// between the lines of their paragraph, so that Word keeps the source's line distance.
class LinePitchCap {
 public:
  // The face a span is written with, or null.
  using SpanFace = std::function<const nimbel::common::FontInfo*(const nimbel::common::TextSpan&)>;

  // Runs the cap on every text object of the page's section columns, then of its `objects`, with
  // each span's resolved face, else the document font of its family.
  static void cap_page_font_sizes_to_line_pitch(nimbel::common::Page& page, const font::FontManager* fonts);
  // With m the median distance between the tops of consecutive lines (the upper middle one of
  // an even count, at least two distances): every span whose face's tallest glyph among its code
  // points, at the span's size, reaches above m gets the size 72 m / (ascent + descent) when
  // that is smaller. Objects with fewer than two distances are left alone.
  static void cap_font_sizes_to_line_pitch(nimbel::common::TextObject& text, const SpanFace& face_of);
};

}  // namespace morvent::utils
