#pragma once

#include "model/geometry.h"
#include "model/line_geometry.h"

// Box tests shared by the ruled and the borderless recognizers.
namespace veltable::detail {

// Horizontal overlap: positive between valid boxes, touching counts when either is invalid.
inline bool overlap_x(const nimbel::common::Rect& a, const nimbel::common::Rect& b) {
  if (a.valid() && b.valid()) return a.left < b.right && b.left < a.right;
  return a.left <= b.right && b.left <= a.right;
}

// Overlap with positive extent on both axes, or `b` inside `a` with edges included.
inline bool overlapping_or_inside(const nimbel::common::Rect& a, const nimbel::common::Rect& b) {
  const bool overlap = a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
  return overlap || a.contain_rect(b);
}

// Reading order of cell boxes: by left on one text line, else by top. Not a strict weak order:
// sort with tolerant_sort.
inline bool cell_reading_less(const nimbel::common::Rect& a, const nimbel::common::Rect& b) {
  if (morvent::utils::LineGeometry::is_same_line(a, b, true)) return a.left < b.left;
  return a.top < b.top;
}

}  // namespace veltable::detail
