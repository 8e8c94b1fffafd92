#pragma once

#include <cstdint>
#include <vector>

#include "model/text_model.h"

// Small builders for spans and lines in the geometry tests.
namespace morvent::testing {

// A glyph with a box, a pen on the box bottom and font metrics (so that it counts towards a
// baseline).
inline nimbel::common::Char glyph(uint32_t code_point, nimbel::common::Rect box) {
  nimbel::common::Char c;
  c.code_point = code_point;
  c.box = box;
  c.origin = {box.left, box.bottom};
  c.ascent = (box.bottom - box.top) * 0.8f;
  c.descent = -(box.bottom - box.top) * 0.2f;
  return c;
}

// A span of `count` letters sharing its box evenly, with the given font size.
inline nimbel::common::TextSpan span(nimbel::common::Rect box, float font_size, int count = 1) {
  nimbel::common::TextSpan s;
  s.rect = box;
  s.style.font_size = font_size;
  const float width = count > 0 ? (box.right - box.left) / static_cast<float>(count) : 0.0f;
  for (int i = 0; i < count; ++i) {
    const float left = box.left + width * static_cast<float>(i);
    s.chars.push_back(glyph('a', {left, box.top, left + width, box.bottom}));
  }
  s.char_count = count;
  return s;
}

inline nimbel::common::TextLine line(std::vector<nimbel::common::TextSpan> spans,
                                     nimbel::common::Rect box, bool horizontal = true) {
  nimbel::common::TextLine l;
  l.spans = std::move(spans);
  l.rect = box;
  l.horizontal = horizontal;
  return l;
}

}  // namespace morvent::testing
