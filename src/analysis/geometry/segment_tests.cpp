/*
 * Measures how far segments and boxes coincide, without keeping any state. The axis-parallel tests
 * reduce each segment to a fixed coordinate and an interval, while the tests for free directions
 * use difference vectors and share one parallelism check. Tolerances come from the caller and
 * differ in kind: a distance for overlap and equality, a deviation of |cos| from 1 for
 * parallelism.
 */
#include "analysis/geometry/segment_tests.h"

#include <algorithm>
#include <cmath>

namespace morvent::utils {
namespace {

// Largest difference of the two end coordinates of a segment that counts as axis-parallel.
constexpr double kAxisParallelLimit = 1e-6;

struct Vec {
  double x;
  double y;
};

Vec difference(const nimbel::common::Point& to, const nimbel::common::Point& from) {
  return {static_cast<double>(to.x) - from.x, static_cast<double>(to.y) - from.y};
}

double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
double length(Vec v) { return std::hypot(v.x, v.y); }

// An axis-parallel segment: its fixed coordinate (y of a horizontal one) and its extent on
// the other axis.
struct AxisSegment {
  double fixed;
  double low;
  double high;
};

bool make_axis_segment(double fixed1, double fixed2, double along1, double along2,
                       AxisSegment* segment) {
  // This limit is separate from the caller's tolerance, so a slightly slanted segment is rejected
  // however generous that is.
  if (std::fabs(fixed1 - fixed2) > kAxisParallelLimit) return false;
  *segment = {fixed1, std::min(along1, along2), std::max(along1, along2)};
  return true;
}

bool axis_segments_overlap(const AxisSegment& a, const AxisSegment& b, double tolerance) {
  // With tolerance 2, extents 0 to 10 and 11 to 20 still overlap, since 11 - 2 = 9 does not exceed
  // 10.
  return std::fabs(a.fixed - b.fixed) <= tolerance && b.low - tolerance <= a.high &&
         a.low - tolerance <= b.high;
}

bool directions_nearly_parallel(Vec u, Vec w, double tolerance) {
  const double la = length(u);
  const double lb = length(w);
  // A segment of no length has no direction and would divide by zero below.
  if (la == 0.0 || lb == 0.0) return false;
  // The inner absolute value lets opposite directions count as parallel. The deviation grows
  // roughly with the square of the angle, so a tolerance of 0.01 admits about 8 degrees. The
  // comparison is strict: tolerance 0 rejects even exact parallels.
  return std::fabs(std::fabs(dot(u, w)) / (la * lb) - 1.0) < tolerance;
}

}  // namespace

bool SegmentTests::isHorizontalOverlap(const nimbel::common::Point& a1,
                                       const nimbel::common::Point& a2,
                                       const nimbel::common::Point& b1,
                                       const nimbel::common::Point& b2, double tolerance) {
  AxisSegment a;
  AxisSegment b;
  // The order matters: a failed make_axis_segment leaves its output unset, and && then keeps the
  // overlap test from reading it.
  return make_axis_segment(a1.y, a2.y, a1.x, a2.x, &a) &&
         make_axis_segment(b1.y, b2.y, b1.x, b2.x, &b) && axis_segments_overlap(a, b, tolerance);
}

bool SegmentTests::isVerticalOverlap(const nimbel::common::Point& a1,
                                     const nimbel::common::Point& a2,
                                     const nimbel::common::Point& b1,
                                     const nimbel::common::Point& b2, double tolerance) {
  AxisSegment a;
  AxisSegment b;
  return make_axis_segment(a1.x, a2.x, a1.y, a2.y, &a) &&
         make_axis_segment(b1.x, b2.x, b1.y, b2.y, &b) && axis_segments_overlap(a, b, tolerance);
}

double SegmentTests::coveredRate(const nimbel::common::Point& a1, const nimbel::common::Point& a2,
                                 const nimbel::common::Point& b1, const nimbel::common::Point& b2,
                                 double tolerance) {
  const Vec u = difference(a2, a1);
  const Vec w = difference(b2, b1);
  // Also guarantees that both lengths are nonzero, which the divisions by la rely on.
  if (!directions_nearly_parallel(u, w, tolerance)) return 0.0;
  const double la = length(u);
  // B's ends are measured as distances along A from a1, so A itself covers 0 to la. How far the
  // two lines lie apart sideways does not enter the result.
  const double t1 = dot(difference(b1, a1), u) / la;
  const double t2 = dot(difference(b2, a1), u) / la;
  const double lo = std::min(t1, t2);
  const double hi = std::max(t1, t2);
  // A tolerance above 1 can let a perpendicular B through, whose projection is a single point; the
  // division below needs a nonzero width.
  if (hi == lo) return 0.0;
  if (lo >= 0.0 && hi <= la) return 1.0;
  // With A of length 10, a B projected to 6 to 14 gives (10 - 6) / 8 = 0.5. One at 12 to 20 gives
  // a negative share, raised to 0.
  return std::max(0.0, (std::min(hi, la) - std::max(lo, 0.0)) / (hi - lo));
}

bool SegmentTests::isAlmostParallel(const nimbel::common::Point& a1,
                                    const nimbel::common::Point& a2,
                                    const nimbel::common::Point& b1,
                                    const nimbel::common::Point& b2, double tolerance) {
  return directions_nearly_parallel(difference(a2, a1), difference(b2, b1), tolerance);
}

bool SegmentTests::isEqual(double a, double b, double tolerance) {
  return std::fabs(a - b) <= tolerance;
}

bool SegmentTests::isNearlyContainedOrOverlapped(const nimbel::common::Rect& a,
                                                 const nimbel::common::Rect& b, double ratio) {
  // Edges are cut to whole points before the overlap is measured: 10.2 to 11.9 counts as one point
  // wide, 10.2 to 10.9 as none.
  const double left = std::trunc(std::max<double>(a.left, b.left));
  const double top = std::trunc(std::max<double>(a.top, b.top));
  const double right = std::trunc(std::min<double>(a.right, b.right));
  const double bottom = std::trunc(std::min<double>(a.bottom, b.bottom));
  if (!(right - left > 0.0 && bottom - top > 0.0)) return false;
  const double overlap = (right - left) * (bottom - top);
  const double smaller_area = std::min(std::trunc(static_cast<double>(a.width()) * a.height()),
                                       std::trunc(static_cast<double>(b.width()) * b.height()));
  // A box of less than one square point is covered by any whole-point overlap.
  if (smaller_area <= 0.0) return true;
  // The quotient can exceed 1, because edges and areas are truncated separately: a side from 0.9
  // to 2.1 is 1.2 long but spans 2 whole points.
  return overlap / smaller_area > ratio;
}

float get_rect_intersection_area(const nimbel::common::Rect& a, const nimbel::common::Rect& b) {
  const float left = std::max(a.left, b.left);
  const float top = std::max(a.top, b.top);
  const float right = std::min(a.right, b.right);
  const float bottom = std::min(a.bottom, b.bottom);
  // Boxes that merely touch have no common area. Nothing is truncated here, unlike in
  // isNearlyContainedOrOverlapped.
  if (right > left && bottom > top) return (right - left) * (bottom - top);
  return 0.0f;
}

}  // namespace morvent::utils
