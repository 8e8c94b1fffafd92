#include "model/line_geometry.h"

#include <algorithm>
#include <cmath>

namespace morvent::utils {
namespace {

// A box's extent across the reading axis: y for horizontal text, x for vertical text.
struct CrossExtent {
  float low;
  float high;
};

CrossExtent cross_extent(const nimbel::common::Rect& box, bool horizontal) {
  return horizontal ? CrossExtent{box.top, box.bottom} : CrossExtent{box.left, box.right};
}

bool are_apart(CrossExtent a, CrossExtent b, bool strict) {
  const float gap = LineGeometry::kLineSeparation;
  if (strict) return a.high < b.low - gap || a.low > b.high + gap;
  return a.high <= b.low - gap || a.low >= b.high + gap;
}

}  // namespace

bool LineGeometry::is_same_line(const nimbel::common::Rect& a, const nimbel::common::Rect& b,
                                bool horizontal) {
  const CrossExtent extent_a = cross_extent(a, horizontal);
  const CrossExtent extent_b = cross_extent(b, horizontal);
  const bool both_valid = a.valid() && b.valid();
  if (are_apart(extent_a, extent_b, !both_valid)) return false;
  const float larger = std::max(extent_a.high - extent_a.low, extent_b.high - extent_b.low);
  const float centre_distance = std::fabs((extent_a.low + extent_a.high) * 0.5f -
                                          (extent_b.low + extent_b.high) * 0.5f);
  return kLineCentreShare * larger > centre_distance;
}

}  // namespace morvent::utils
