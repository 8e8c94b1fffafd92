#pragma once

#include <string>

#include "analysis/text_builders.h"

// Builders for the line tests.
namespace morvent::testing {

// A 10 pt span whose glyphs follow each other without gaps, one per letter of `kinds`:
// 'F' full size (7 wide, metric height 10, pen on y = 10), 's' small (4 wide, metric height 7)
// and lowered by 1, 'r' small on the baseline; code points from `code_points`.
inline nimbel::common::TextSpan formula(const std::string& kinds, const std::string& code_points) {
  nimbel::common::TextSpan s;
  s.style.font_size = 10;
  float x = 0;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    const bool small = kinds[i] == 's' || kinds[i] == 'r';
    const float w = small ? 4.0f : 7.0f;
    const float bottom = kinds[i] == 's' ? 11.0f : 10.0f;
    const float height = small ? 7.0f : 10.0f;
    s.chars.push_back(glyph(static_cast<unsigned char>(code_points[i]), {x, bottom - height, x + w, bottom}));
    x += w;
  }
  s.rect = {0, 0, x, 11};
  return s;
}

// A span of the given code points, glyphs `width` wide from `left`, on the row top..top + size.
inline nimbel::common::TextSpan text_span(const std::u32string& text, float left, float top, float size,
                                          float width) {
  nimbel::common::TextSpan s;
  s.style.font_size = size;
  for (char32_t cp : text) {
    s.chars.push_back(glyph(static_cast<uint32_t>(cp), {left, top, left + width, top + size}));
    left += width;
  }
  s.rect = {s.chars.front().box.left, top, left, top + size};
  s.char_count = static_cast<int>(text.size());
  return s;
}

}  // namespace morvent::testing
