/*
 * Converts between path segments, subpaths and point lists. split_subpaths groups segments by
 * their moves and closes, flatten_subpath turns one subpath into points with curves cut into
 * chords, and polyline_subpath goes back from points to line segments. flattened_size predicts the
 * length of the flattened list without building it, which works because it and the flattening
 * share cubic_steps.
 */
#include "pdf/paths/svg_subpaths.h"

#include <algorithm>
#include <cmath>

namespace morvent::base {
namespace {

constexpr double kFlatteningTolerance = 0.25;  // pixels
constexpr int kMaxCubicSteps = 256;

double distance(const SvgPoint& a, const SvgPoint& b) {
  return std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y);
}

// Steps that keep a cubic's chords within the tolerance: the bound from the largest second
// difference of the control points.
int cubic_steps(const SvgPoint& p0, const SvgPoint& p1, const SvgPoint& p2, const SvgPoint& p3) {
  const double dx1 = static_cast<double>(p0.x) - 2.0 * p1.x + p2.x;
  const double dy1 = static_cast<double>(p0.y) - 2.0 * p1.y + p2.y;
  const double dx2 = static_cast<double>(p1.x) - 2.0 * p2.x + p3.x;
  const double dy2 = static_cast<double>(p1.y) - 2.0 * p2.y + p3.y;
  const double bend = std::max(std::hypot(dx1, dy1), std::hypot(dx2, dy2));
  // With the tolerance of 0.25 this is the root of three times the bend: a bend of 12 pixels gives
  // sqrt(36), so 6 steps.
  const double steps = std::ceil(std::sqrt(0.75 * bend / kFlatteningTolerance));
  // The negated test also catches NaN, besides the zero bend of a straight, evenly spaced cubic.
  // The cap is applied before the cast, so a huge value cannot overflow int.
  if (!(steps >= 1.0)) return 1;
  return static_cast<int>(std::min(steps, static_cast<double>(kMaxCubicSteps)));
}

// p0 is taken by value: it is often out.back(), which appending may move.
void append_cubic(SvgPoint p0, const SvgSegment& cubic, std::vector<SvgPoint>& out) {
  const SvgPoint& p1 = cubic.points[0];
  const SvgPoint& p2 = cubic.points[1];
  const SvgPoint& p3 = cubic.points[2];
  const int steps = cubic_steps(p0, p1, p2, p3);
  // Adds exactly `steps` points: t = 0 is left out because p0 is already in the list, and the end
  // is appended as given, so the next segment starts on it without rounding error.
  for (int i = 1; i < steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    const double u = 1.0 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    out.push_back({static_cast<float>(a * p0.x + b * p1.x + c * p2.x + d * p3.x),
                   static_cast<float>(a * p0.y + b * p1.y + c * p2.y + d * p3.y)});
  }
  out.push_back(p3);
}

}  // namespace

std::vector<SvgSubpath> split_subpaths(const std::vector<SvgSegment>& segments) {
  std::vector<SvgSubpath> subpaths;
  SvgSubpath current;
  // Drops a subpath without segments, so a bare move leaves nothing. `start` is kept on purpose:
  // segments that follow a close without a new move begin at the closed subpath's start.
  const auto finish = [&]() {
    if (!current.segments.empty()) subpaths.push_back(current);
    current.segments.clear();
    current.closed = false;
  };
  for (const SvgSegment& segment : segments) {
    switch (segment.type) {
      case SvgSegmentType::kMove:
        finish();
        current.start = segment.points[0];
        break;
      case SvgSegmentType::kClose:
        current.closed = true;
        finish();
        break;
      case SvgSegmentType::kLine:
      case SvgSegmentType::kCubic:
        current.segments.push_back(segment);
        break;
    }
  }
  finish();
  return subpaths;
}

// `points` must not be empty; a single point gives a subpath without segments.
SvgSubpath polyline_subpath(const std::vector<SvgPoint>& points, bool closed) {
  SvgSubpath subpath;
  subpath.start = points.front();
  subpath.closed = closed;
  for (std::size_t i = 1; i < points.size(); ++i) {
    SvgSegment segment;
    segment.type = SvgSegmentType::kLine;
    segment.points[0] = points[i];
    subpath.segments.push_back(segment);
  }
  return subpath;
}

std::vector<SvgPoint> flatten_subpath(const SvgSubpath& subpath) {
  std::vector<SvgPoint> points{subpath.start};
  for (const SvgSegment& segment : subpath.segments) {
    if (segment.type == SvgSegmentType::kCubic) {
      append_cubic(points.back(), segment, points);
    } else {
      points.push_back(segment.points[0]);
    }
  }
  // Added even if the last point already equals the start, which flattened_size counts as well.
  if (subpath.closed) points.push_back(subpath.start);
  return points;
}

std::size_t flattened_size(const SvgSubpath& subpath) {
  // The start, plus the repeated start when closed. A closed subpath of one line and a 6-step
  // cubic gives 2 + 1 + 6 = 9.
  std::size_t size = subpath.closed ? 2 : 1;
  SvgPoint current = subpath.start;
  for (const SvgSegment& segment : subpath.segments) {
    if (segment.type == SvgSegmentType::kCubic) {
      size += static_cast<std::size_t>(
          cubic_steps(current, segment.points[0], segment.points[1], segment.points[2]));
      current = segment.points[2];
    } else {
      size += 1;
      current = segment.points[0];
    }
  }
  return size;
}

double polyline_length(const std::vector<SvgPoint>& points) {
  double length = 0.0;
  // Starting at 1 gives zero for an empty list or a single point.
  for (std::size_t i = 1; i < points.size(); ++i) length += distance(points[i - 1], points[i]);
  return length;
}

}  // namespace morvent::base
