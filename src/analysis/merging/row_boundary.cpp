/*
 * Counts layout whitespace as part of a row's extent, both when measuring where text ends and when
 * giving whitespace spans a usable box. Both functions judge a blank by its horizontal extent
 * alone, so one whose box has no height still counts.
 */
#include "analysis/merging/row_boundary.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/layout_chars.h"

namespace morvent::utils {
namespace {

bool has_finite_extent(const nimbel::common::Rect& box) {
  return std::isfinite(box.left) && std::isfinite(box.right) && box.left < box.right;
}

// Characters of the span, all layout whitespace other than U+0000, and at least one.
bool is_whitespace_only(const nimbel::common::TextSpan& span) {
  return !span.chars.empty() &&
         std::all_of(span.chars.begin(), span.chars.end(), [](const nimbel::common::Char& c) {
           return c.code_point != 0 && is_layout_whitespace(c.code_point);
         });
}

void stretch_to_line(nimbel::common::TextSpan& span, const nimbel::common::Rect& line_box) {
  // The infinities form an empty interval; if no glyph has a usable width, right stays below left
  // and the span's rectangle is left as it was.
  float left = std::numeric_limits<float>::infinity();
  float right = -std::numeric_limits<float>::infinity();
  for (nimbel::common::Char& c : span.chars) {
    if (!has_finite_extent(c.box)) continue;
    c.box.top = line_box.top;
    c.box.bottom = line_box.bottom;
    left = std::min(left, c.box.left);
    right = std::max(right, c.box.right);
  }
  if (right > left) span.rect = {left, line_box.top, right, line_box.bottom};
}

}  // namespace

float inline_text_right_edge(const nimbel::common::TextLine& line, const nimbel::common::Char& c) {
  float edge = c.box.valid() ? c.box.right : line.rect.right;
  bool after = false;
  for (const nimbel::common::TextSpan& span : line.spans) {
    for (const nimbel::common::Char& next : span.chars) {
      if (!after) {
        // Matches by address, so `c` must be an element of this line and not a copy.
        after = &next == &c;
        continue;
      }
      // U+0000 neither ends the run of blanks nor moves the edge.
      if (next.code_point == 0) continue;
      if (!is_layout_whitespace(next.code_point)) return edge;
      // Blanks can only push the edge outwards: a character ending at 40, followed by blanks
      // ending at 44 and 43, gives 44.
      if (has_finite_extent(next.box)) edge = std::max(edge, next.box.right);
    }
  }
  return edge;
}

void stabilize_inline_layout_whitespace_spans(nimbel::common::TextObject& text) {
  for (nimbel::common::TextLine& line : text.lines) {
    if (!line.rect.valid()) continue;
    for (nimbel::common::TextSpan& span : line.spans) {
      if (!span.rect.valid() && is_whitespace_only(span)) stretch_to_line(span, line.rect);
    }
  }
}

}  // namespace morvent::utils
