/*
 * Judges whether two rotated spans continue each other by measuring them along and across their
 * own text direction. Each span's pens are projected and reduced to an extent, a pitch and a
 * median, which the merge test then compares. Each span is projected with its own angle, so the
 * figures are comparable only when the angles nearly agree; that is why the angle test comes
 * first.
 */
#include "analysis/geometry/rotated_projection.h"

#include <algorithm>
#include <cmath>

#include "model/layout_chars.h"
#include "model/span_measures.h"

namespace morvent::utils {
namespace {

// Least pitch and least across-distance allowance of the merge test, in points.
constexpr float kMinAlongGap = 5.0f;
constexpr float kMinAcrossDistance = 3.0f;

nimbel::common::Point centre(const nimbel::common::Rect& box) {
  return {(box.left + box.right) * 0.5f, (box.top + box.bottom) * 0.5f};
}

bool is_finite(const nimbel::common::Point& point) {
  return std::isfinite(point.x) && std::isfinite(point.y);
}

}  // namespace

bool add_rotated_point_projection(const nimbel::common::Point& point, float cos_angle,
                                  float sin_angle, std::vector<float>& along,
                                  std::vector<float>& across) {
  if (!is_finite(point)) return false;
  // With cos 0 and sin 1, a pen moving from (50, 100) to (50, 80) goes from -100 to -80 along the
  // axis and stays at 50 across it.
  const float along_value = point.x * cos_angle - point.y * sin_angle;
  const float across_value = point.x * sin_angle + point.y * cos_angle;
  if (!std::isfinite(along_value) || !std::isfinite(across_value)) return false;
  along.push_back(along_value);
  across.push_back(across_value);
  return true;
}

RotatedSpanProjection project_span_to_rotated_axis(const nimbel::common::TextSpan& span) {
  RotatedSpanProjection projection;
  if (!span.rect.valid()) return projection;
  const float c = std::cos(span.rotation);
  const float s = std::sin(span.rotation);
  std::vector<float> along;
  std::vector<float> across;
  along.reserve(span.chars.size());
  across.reserve(span.chars.size());
  for (const nimbel::common::Char& ch : span.chars) {
    if (is_layout_whitespace(ch.code_point)) continue;
    if (is_finite(ch.origin)) {
      add_rotated_point_projection(ch.origin, c, s, along, across);
    } else if (ch.box.valid()) {
      add_rotated_point_projection(centre(ch.box), c, s, along, across);
    }
  }
  if (along.empty()) add_rotated_point_projection(centre(span.rect), c, s, along, across);
  // Still empty when even the box centre has no finite projection; the result then keeps
  // has_projection false.
  if (along.empty()) return projection;
  const auto [min_it, max_it] = std::minmax_element(along.begin(), along.end());
  projection.min_along = *min_it;
  projection.max_along = *max_it;
  // The extent is divided by the number of points, not of gaps: four pens from 0 to 30 give 7.5.
  // The floor of 1 covers a single point, whose extent is zero.
  projection.along_pitch =
      std::max((projection.max_along - projection.min_along) / static_cast<float>(along.size()),
               1.0f);
  projection.median_across = median_value(std::move(across));
  projection.has_projection = true;
  return projection;
}

bool should_merge_rotated_horizontal_spans(const nimbel::common::TextSpan& a,
                                           const nimbel::common::TextSpan& b) {
  if (!has_nonzero_rotation(a) || !has_nonzero_rotation(b) ||
      normalized_rotation_delta(a.rotation, b.rotation) > kRotationTolerance) {
    return false;
  }
  const RotatedSpanProjection pa = project_span_to_rotated_axis(a);
  const RotatedSpanProjection pb = project_span_to_rotated_axis(b);
  if (!pa.has_projection || !pb.has_projection) return false;
  float size = std::max(effective_span_font_size(a), effective_span_font_size(b));
  if (!is_positive_finite(size)) size = std::max(a.rect.height(), b.rect.height());
  // At size 12 the medians may differ by 9.6; below size 3.75 the fixed minimum takes over.
  if (std::fabs(pa.median_across - pb.median_across) > std::max(0.8f * size, kMinAcrossDistance)) {
    return false;
  }
  const RotatedSpanProjection& first = pb.min_along < pa.min_along ? pb : pa;
  // Measured from the last pen of the earlier span, so it includes that glyph's own advance. It is
  // negative when the extents overlap, and such spans pass the test below.
  const float gap = std::max(pa.min_along, pb.min_along) - first.max_along;
  return std::max({pa.along_pitch, pb.along_pitch, kMinAlongGap}) > gap;
}

}  // namespace morvent::utils
