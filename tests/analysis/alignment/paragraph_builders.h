#pragma once

#include <vector>

#include "analysis/text_builders.h"
#include "model/text_object.h"

// Paragraphs of lines given by their horizontal extents, for the alignment tests.
namespace morvent::testing {

// Lines 12 pt high and 14 pt apart.
inline constexpr float kLineHeight = 12.0f;
inline constexpr float kLinePitch = 14.0f;

struct Extent {
  float left;
  float right;
};

// One span of ten letters filling left..right on the given row.
inline nimbel::common::TextLine extent_line(Extent e, float top) {
  return line({span({e.left, top, e.right, top + kLineHeight}, 10, 10)}, {e.left, top, e.right, top + kLineHeight});
}

// A paragraph of one line per extent, from y = 0 downwards; its rectangle is the lines' union.
inline nimbel::common::TextObject paragraph(const std::vector<Extent>& extents) {
  nimbel::common::TextObject text;
  float top = 0;
  for (const Extent& e : extents) {
    text.lines.push_back(extent_line(e, top));
    text.rect.union_rect(text.lines.back().rect, false);
    top += kLinePitch;
  }
  return text;
}

}  // namespace morvent::testing
