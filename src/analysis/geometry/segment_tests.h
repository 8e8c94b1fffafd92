#pragma once

#include "model/geometry.h"

namespace morvent::utils {

// Tests on line segments given by their end points (table borders against cell edges) and on
// the overlap of boxes. Coordinates are compared in double precision.
class SegmentTests {
 public:
  // Two horizontal segments on rows at most tolerance apart whose x ranges overlap within
  // the tolerance.
  static bool isHorizontalOverlap(const nimbel::common::Point& a1, const nimbel::common::Point& a2,
                                  const nimbel::common::Point& b1, const nimbel::common::Point& b2,
                                  double tolerance);
  // The same for vertical segments.
  static bool isVerticalOverlap(const nimbel::common::Point& a1, const nimbel::common::Point& a2,
                                const nimbel::common::Point& b1, const nimbel::common::Point& b2,
                                double tolerance);
  // The share (0..1) of segment B that segment A covers; 0 unless they are nearly parallel
  // (|cos| within tolerance of 1) and both have a length.
  static double coveredRate(const nimbel::common::Point& a1, const nimbel::common::Point& a2,
                            const nimbel::common::Point& b1, const nimbel::common::Point& b2,
                            double tolerance);
  static bool isAlmostParallel(const nimbel::common::Point& a1, const nimbel::common::Point& a2,
                               const nimbel::common::Point& b1, const nimbel::common::Point& b2,
                               double tolerance);
  static bool isEqual(double a, double b, double tolerance);
  // The whole-point overlap of the boxes covers more than ratio of the smaller box's area.
  static bool isNearlyContainedOrOverlapped(const nimbel::common::Rect& a,
                                            const nimbel::common::Rect& b, double ratio);
};

// Area of the common part of two boxes, 0 when they do not overlap.
float get_rect_intersection_area(const nimbel::common::Rect& a, const nimbel::common::Rect& b);

}  // namespace morvent::utils
