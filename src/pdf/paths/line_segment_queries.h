#pragma once

#include <vector>

#include "model/enums.h"
#include "model/geometry.h"
#include "model/path_records.h"

namespace morvent::base {

// Questions asked of one path that may be a rule: a stroked two-point line, a thin filled
// rectangle, a dot or a dotted line (shapes 11, 13 and 15).

// Straight axis-parallel polylines (static members of `PDFPathUtils`).
class ContinuousLineQueries {
 public:
  // Move-to, line-to, then only closes and line-tos on one exact x (or, failing that, one y).
  static bool is_continuous_straight_line(const nimbel::common::PathObject& path);
  // [componentwise minimum, componentwise maximum] of the move-to and line-to points.
  static std::vector<nimbel::common::Point> get_endpoints_for_line_segment_for_continuous(
      const nimbel::common::PathObject& path);
};

// Per-rule readings (static members of `PDFPath`).
class LineSegmentQueries {
 public:
  static nimbel::common::LineSegmentType get_line_segment_type(
      const nimbel::common::PathObject& path);
  static nimbel::common::Color get_line_color_for_line_segment(
      const nimbel::common::PathObject& path);
  // Thickness; -1 when the path is not line-like.
  static float get_line_width_for_line_segment(const nimbel::common::PathObject& path);
  // Two points for a readable line-like path, else empty.
  static std::vector<nimbel::common::Point> get_endpoints_for_line_segment(
      const nimbel::common::PathObject& path);
  // End-point distance of a shape-13 or shape-15 path, else -1.
  static float get_line_length_for_line_segment(const nimbel::common::PathObject& path);
  // Where a vertical and a horizontal rule cross, each lengthened by `tolerance` at both ends;
  // (-1, -1) when they do not.
  static nimbel::common::Point get_intersection_point(const nimbel::common::PathObject& a,
                                                      const nimbel::common::PathObject& b,
                                                      float tolerance);
};

float cross(const nimbel::common::Point& p, const nimbel::common::Point& q);

// Shapes that the rule queries read.
bool is_line_like_shape(nimbel::common::ShapeType shape);

}  // namespace morvent::base
