/*
 * Infers a list's alignment from how far the left and right marker edges scatter; the level test
 * takes such an alignment to choose the edge on which two markers are compared.
 */
#include "analysis/lists/list_marker_geometry.h"

#include <algorithm>
#include <cmath>

namespace morvent::utils {
namespace {

constexpr float kAlignmentMargin = 0.25f;

template <typename Edge>
float spread(const std::vector<ListMarkerGeometry>& markers, Edge edge) {
  // Both iterators are dereferenced below, so the vector must not be empty; the size check in the
  // caller ensures that.
  const auto [low, high] = std::minmax_element(
      markers.begin(), markers.end(), [&](const ListMarkerGeometry& a, const ListMarkerGeometry& b) { return edge(a) < edge(b); });
  return edge(*high) - edge(*low);
}

}  // namespace

ListMarkerAlignment inferListMarkerAlignment(const std::vector<ListMarkerGeometry>& markers) {
  if (markers.size() < 2) return ListMarkerAlignment::kUndecided;
  const float left = spread(markers, [](const ListMarkerGeometry& m) { return m.left; });
  const float right = spread(markers, [](const ListMarkerGeometry& m) { return m.right; });
  // Lefts 10 and 15 with both rights at 25 give spreads 5 and 0; 0 + 0.25 < 5, so the markers are
  // right-aligned.
  if (right + kAlignmentMargin < left) return ListMarkerAlignment::kRight;
  if (left + kAlignmentMargin < right) return ListMarkerAlignment::kLeft;
  return ListMarkerAlignment::kUndecided;
}

bool isSameListLevelGeometry(const ListMarkerGeometry& a, const ListMarkerGeometry& b, ListMarkerAlignment alignment,
                             float edge_tolerance, float third_tolerance) {
  // The negated <= also rejects a NaN difference, which a plain > would let through.
  if (!(std::fabs(a.third - b.third) <= third_tolerance)) return false;
  const float left = std::fabs(a.left - b.left);
  const float right = std::fabs(a.right - b.right);
  float d = std::min(left, right);
  if (alignment == ListMarkerAlignment::kLeft) d = left;
  if (alignment == ListMarkerAlignment::kRight) d = right;
  return d <= edge_tolerance;
}

}  // namespace morvent::utils
