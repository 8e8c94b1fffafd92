#pragma once

#include <vector>

#include "model/text_model.h"

namespace morvent::utils {

// A rotated span's pen positions projected onto its own reading axis.
struct RotatedSpanProjection {
  float min_along = 0.0f;      // extent of the projected pens along the reading direction
  float max_along = 0.0f;
  float median_across = 0.0f;  // upper median position across it
  float along_pitch = 0.0f;    // average advance per projected point, at least 1
  bool has_projection = false;  // false for a span without a valid box
};

// Appends (x cos - y sin, x sin + y cos); false (nothing appended) for a point or projection
// that is not finite.
bool add_rotated_point_projection(const nimbel::common::Point& point, float cos_angle,
                                  float sin_angle, std::vector<float>& along,
                                  std::vector<float>& across);
// Projects the pens of the non-blank characters (glyph-box centres where a pen is not
// finite), or the box centre when none projects.
RotatedSpanProjection project_span_to_rotated_axis(const nimbel::common::TextSpan& span);
// Two spans turned by the same angle that continue each other along their reading axis.
bool should_merge_rotated_horizontal_spans(const nimbel::common::TextSpan& a,
                                           const nimbel::common::TextSpan& b);

}  // namespace morvent::utils
