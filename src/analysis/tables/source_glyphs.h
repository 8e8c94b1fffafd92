#pragma once

#include <vector>

#include "model/geometry.h"
#include "model/text_model.h"

namespace morvent::core {

// One row of glyph boxes of the source text.
struct SourceRowGeometry {
  float top = 0.0f;
  float bottom = 0.0f;
  std::vector<nimbel::common::Rect> glyphs;
};

// Boxes of the non-space glyphs of the spans meeting `rect` whose centre lies in it (a span
// without such a glyph gives its own box when its centre lies in it).
std::vector<nimbel::common::Rect> collect_source_glyph_rects(const nimbel::common::Rect& rect,
                                                             const std::vector<nimbel::common::TextSpan>& spans);
// Glyph boxes grouped into rows of vertical overlap, sorted by top.
std::vector<SourceRowGeometry> group_source_rows(std::vector<nimbel::common::Rect> glyphs);
// The same horizontal gap (at least the median glyph height wide) recurs in two or more rows.
bool has_repeated_source_column_separator(const std::vector<nimbel::common::Rect>& glyphs);

// Centre and area of a box, and whether a point lies in a box grown by `d` (edges included).
// Table passes ask them for every glyph and cell, hence inline.
inline nimbel::common::Point box_centre(const nimbel::common::Rect& box) {
  return {(box.left + box.right) * 0.5f, (box.top + box.bottom) * 0.5f};
}
inline float box_area(const nimbel::common::Rect& box) { return box.width() * box.height(); }
inline bool point_in_grown(const nimbel::common::Rect& box, nimbel::common::Point p, float d) {
  return p.x >= box.left - d && p.x <= box.right + d && p.y >= box.top - d && p.y <= box.bottom + d;
}
// The code point is of the C library's space class.
bool is_space_code_point(uint32_t code_point);

}  // namespace morvent::core
