/*
 * Merges the boxes of spans that share a source line, then measures each merged box across that
 * line's axis. Spans with line id 0 belong to no line and are left out, as are those without a
 * valid box.
 */
#include "analysis/spans/ocr_line_normal_extents.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace morvent::utils {
namespace {

using nimbel::common::Point;
using nimbel::common::Rect;

float normal_extent(const Rect& r, const Point* axis) {
  const float height = r.bottom - r.top;
  const float width = r.right - r.left;
  if (axis != nullptr && std::isfinite(axis->x) && std::isfinite(axis->y)) {
    const float length = std::hypot(axis->x, axis->y);
    // Projects the box onto the normal of the axis; dividing by the length lets the axis have any
    // scale. A 100 by 20 box with axis (3, 4) gives 20 * 3/5 + 100 * 4/5 = 92, while a horizontal
    // axis gives the plain height.
    if (length > 0.0f) return height * std::fabs(axis->x) / length + width * std::fabs(axis->y) / length;
  }
  return std::min(height, width);
}

}  // namespace

std::unordered_map<std::uint64_t, float> OcrLineNormalExtents::collect_ocr_source_line_normal_extents(
    const std::vector<nimbel::common::TextSpan>& spans, const std::unordered_map<std::uint64_t, Point>& axes) {
  std::map<std::uint64_t, Rect> lines;
  for (const nimbel::common::TextSpan& span : spans) {
    if (span.source_line_id == 0) continue;
    const Rect& box = span.line_rect.valid() ? span.line_rect : span.rect;
    if (!box.valid()) continue;
    const auto [line, added] = lines.try_emplace(span.source_line_id, box);
    if (!added) line->second.union_rect(box, false);
  }
  std::unordered_map<std::uint64_t, float> extents;
  for (const auto& [key, r] : lines) {
    if (!r.valid()) continue;
    const auto axis = axes.find(key);
    const float extent = normal_extent(r, axis == axes.end() ? nullptr : &axis->second);
    if (extent > 0.0f && std::isfinite(extent)) extents[key] = extent;
  }
  return extents;
}

}  // namespace morvent::utils
