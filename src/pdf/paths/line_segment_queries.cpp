/*
 * Reads a path as a rule and answers questions about its end points, direction, colour, thickness,
 * length and crossings. The end points are the base: direction, length and crossings are derived
 * from them, while colour and thickness depend on the shape type and the number of commands. A
 * path with two or three commands is read as a stroke and a longer one mostly as a thin filled
 * rectangle, except that straight polylines are recognised separately. Unreadable paths give an
 * empty list, -1 or kNotALine instead of an error.
 */
#include "pdf/paths/line_segment_queries.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace morvent::base {
namespace {

using nimbel::common::Color;
using nimbel::common::LineSegmentType;
using nimbel::common::PathCommand;
using nimbel::common::PathObject;
using nimbel::common::Point;
using nimbel::common::ShapeType;

constexpr float kAxisTolerance = 0.001f;  // a coordinate difference below this is none
const Point kNoPoint{-1.0f, -1.0f};

std::optional<Point> first_point(const PathCommand& command) {
  if (command.points.empty()) return std::nullopt;
  return command.points.front();
}

std::optional<Point> first_point_of(const PathObject& path, std::size_t index) {
  if (index >= path.commands.size()) return std::nullopt;
  return first_point(path.commands[index]);
}

bool later_commands_keep(const PathObject& path, float value, float Point::*axis) {
  // The caller has already compared commands 0 and 1. The comparison is exact, so a point off by
  // the smallest fraction ends the straight line.
  for (std::size_t i = 2; i < path.commands.size(); ++i) {
    const PathCommand& command = path.commands[i];
    if (command.type == ShapeType::kClose) continue;
    if (command.type != ShapeType::kLineTo || command.points.empty() ||
        command.points.front().*axis != value) {
      return false;
    }
  }
  return true;
}

// Distances from the first corner of a thin filled rectangle to its second and fourth corners.
float filled_rectangle_thickness(const PathObject& path) {
  const auto p0 = first_point_of(path, 0);
  const auto p1 = first_point_of(path, 1);
  const auto p3 = first_point_of(path, 3);
  if (!p0 || !p1 || !p3) return -1.0f;
  // The two distances are the sides that meet at the first corner, so the smaller is the thickness
  // whichever side is drawn first. Corners (0, 0), (100, 0), (100, 2), (0, 2) give 100 and 2,
  // hence 2. Using hypot makes this work for rotated rectangles too.
  return std::min(std::hypot(p1->x - p0->x, p1->y - p0->y),
                  std::hypot(p3->x - p0->x, p3->y - p0->y));
}

bool is_stroked_line_reading(const PathObject& path) {
  const std::size_t n = path.commands.size();
  // Only the number of commands is tested; a third command may be a close or another line-to.
  return n == 2 || n == 3;
}

// A segment lengthened by `tolerance` at both ends along its own axis.
struct AxisSegment {
  Point a;
  Point b;
  bool vertical;
};

AxisSegment lengthened(Point a, Point b, float tolerance) {
  // Anything not exactly vertical is lengthened along x, oblique segments included, so callers
  // must check for equal y themselves.
  const bool vertical = a.x == b.x;
  float Point::*axis = vertical ? &Point::y : &Point::x;
  // Both choices use the same condition, so low and high are different points even when the
  // coordinates are equal. With y values 10 and 0 and tolerance 1, the ends become 11 and -1.
  Point& low = a.*axis <= b.*axis ? a : b;
  Point& high = a.*axis <= b.*axis ? b : a;
  low.*axis -= tolerance;
  high.*axis += tolerance;
  return {a, b, vertical};
}

bool strictly_between(float value, float one, float other) {
  return std::min(one, other) < value && value < std::max(one, other);
}

}  // namespace

bool is_line_like_shape(ShapeType shape) {
  return shape == ShapeType::kDot || shape == ShapeType::kLine || shape == ShapeType::kDottedLine;
}

// The z component of the cross product: zero for parallel vectors, and 1 for (1, 0) and (0, 1).
float cross(const Point& p, const Point& q) { return p.x * q.y - q.x * p.y; }

bool ContinuousLineQueries::is_continuous_straight_line(const PathObject& path) {
  if (path.commands.size() < 3) return false;
  if (path.commands[0].type != ShapeType::kMoveTo || path.commands[1].type != ShapeType::kLineTo) {
    return false;
  }
  const auto p0 = first_point_of(path, 0);
  const auto p1 = first_point_of(path, 1);
  if (!p0 || !p1) return false;
  // The first segment picks the axis. If its two points coincide, the x reading is chosen and y is
  // not tried.
  if (p0->x == p1->x) return later_commands_keep(path, p0->x, &Point::x);
  if (p0->y == p1->y) return later_commands_keep(path, p0->y, &Point::y);
  return false;
}

std::vector<Point> ContinuousLineQueries::get_endpoints_for_line_segment_for_continuous(
    const PathObject& path) {
  std::optional<Point> low;
  std::optional<Point> high;
  for (const PathCommand& command : path.commands) {
    if (command.type != ShapeType::kMoveTo && command.type != ShapeType::kLineTo) continue;
    const auto p = first_point(command);
    if (!p) continue;
    if (!low) {
      low = high = p;
      continue;
    }
    // On a straight axis-parallel polyline one coordinate is constant, so the componentwise bounds
    // are its true extremes even where it doubles back.
    low = Point{std::min(low->x, p->x), std::min(low->y, p->y)};
    high = Point{std::max(high->x, p->x), std::max(high->y, p->y)};
  }
  if (!low) return {};
  return {*low, *high};
}

std::vector<Point> LineSegmentQueries::get_endpoints_for_line_segment(const PathObject& path) {
  // This has to come before the command count is looked at. A move to (0, 5) with lines to (0, 10)
  // and (0, 0) has three commands, and its first two points would give 5 to 10 instead of 0 to 10.
  if (ContinuousLineQueries::is_continuous_straight_line(path)) {
    return ContinuousLineQueries::get_endpoints_for_line_segment_for_continuous(path);
  }
  const nimbel::common::Rect& box = path.bbox;
  switch (path.shape_type) {
    case ShapeType::kDot:
      return {{box.left, box.top}, {box.right, box.bottom}};
    case ShapeType::kDottedLine:
      // The line runs through the middle of the box along its longer side; a square box counts as
      // horizontal.
      if (box.bottom - box.top > box.right - box.left) {
        const float cx = box.left + (box.right - box.left) * 0.5f;
        return {{cx, box.top}, {cx, box.bottom}};
      } else {
        const float cy = box.top + (box.bottom - box.top) * 0.5f;
        return {{box.left, cy}, {box.right, cy}};
      }
    case ShapeType::kLine: {
      if (is_stroked_line_reading(path)) {
        const auto p0 = first_point_of(path, 0);
        const auto p1 = first_point_of(path, 1);
        if (!p0 || !p1) return {};
        return {*p0, *p1};
      }
      // Counts of two and three are handled above, so this catches paths with no command or a
      // single one.
      if (path.commands.size() < 4) return {};
      const float w = std::fabs(box.right - box.left);
      const float h = std::fabs(box.bottom - box.top);
      if (h > w) return {{box.left + w / 2, box.top}, {box.left + w / 2, box.bottom}};
      return {{box.left, box.top + h / 2}, {box.right, box.top + h / 2}};
    }
    default:
      return {};
  }
}

LineSegmentType LineSegmentQueries::get_line_segment_type(const PathObject& path) {
  if (!is_line_like_shape(path.shape_type)) return LineSegmentType::kNotALine;
  const std::vector<Point> ends = get_endpoints_for_line_segment(path);
  if (ends.size() != 2) return LineSegmentType::kNotALine;
  const float dx = std::fabs(ends[1].x - ends[0].x);
  const float dy = std::fabs(ends[1].y - ends[0].y);
  // With dx = 100, a dy of 0.0005 is horizontal and a dy of 0.01 is oblique. Segments too short on
  // both axes, and NaN differences, fail all three tests and give kNotALine.
  if (dy < kAxisTolerance && dx > kAxisTolerance) return LineSegmentType::kHorizontal;
  if (dx < kAxisTolerance && dy > kAxisTolerance) return LineSegmentType::kVertical;
  if (dx > kAxisTolerance && dy > kAxisTolerance) return LineSegmentType::kOblique;
  return LineSegmentType::kNotALine;
}

Color LineSegmentQueries::get_line_color_for_line_segment(const PathObject& path) {
  if (path.shape_type == ShapeType::kDottedLine) return path.stroke_color;
  if (path.shape_type != ShapeType::kLine) return Color{};
  if (is_stroked_line_reading(path)) return path.stroke_color;
  if (path.commands.size() >= 4) return path.fill_color;
  return Color{};
}

float LineSegmentQueries::get_line_width_for_line_segment(const PathObject& path) {
  switch (path.shape_type) {
    case ShapeType::kDot:
    case ShapeType::kDottedLine:
      return std::min(path.bbox.right - path.bbox.left, path.bbox.bottom - path.bbox.top);
    case ShapeType::kLine:
      // A straight polyline can have four or more commands and must not be measured as a
      // rectangle. Points at x = 0, 50, 80 and 100 on one y would give a thickness of 50 instead
      // of the stroke width.
      if (ContinuousLineQueries::is_continuous_straight_line(path) ||
          is_stroked_line_reading(path)) {
        return path.stroke_width;
      }
      if (path.commands.size() >= 4) return filled_rectangle_thickness(path);
      return -1.0f;
    default:
      return -1.0f;
  }
}

float LineSegmentQueries::get_line_length_for_line_segment(const PathObject& path) {
  // Dots get -1 although they have end points; the merge relies on this to prefer real lines as
  // its reference.
  if (path.shape_type != ShapeType::kLine && path.shape_type != ShapeType::kDottedLine) {
    return -1.0f;
  }
  const std::vector<Point> ends = get_endpoints_for_line_segment(path);
  if (ends.size() != 2) return -1.0f;
  return std::hypot(ends[1].x - ends[0].x, ends[1].y - ends[0].y);
}

Point LineSegmentQueries::get_intersection_point(const PathObject& a, const PathObject& b,
                                                 float tolerance) {
  // One kLine is enough, so a dotted line can cross a solid one, but two dotted lines give no
  // point.
  if (a.shape_type != ShapeType::kLine && b.shape_type != ShapeType::kLine) return kNoPoint;
  const std::vector<Point> ends_a = get_endpoints_for_line_segment(a);
  const std::vector<Point> ends_b = get_endpoints_for_line_segment(b);
  if (ends_a.size() < 2 || ends_b.size() < 2) return kNoPoint;
  const AxisSegment sa = lengthened(ends_a[0], ends_a[1], tolerance);
  const AxisSegment sb = lengthened(ends_b[0], ends_b[1], tolerance);
  if (sa.vertical) {
    // The crossing must lie strictly inside both lengthened segments. A vertical rule at x = 10
    // from y = 0 to 50 and a horizontal one at y = 50 from x = 10 to 90 do not cross with
    // tolerance 0; with tolerance 1 the ranges become -1 to 51 and 9 to 91, and the result is (10,
    // 50).
    if (sb.a.y == sb.b.y && strictly_between(sa.a.x, sb.a.x, sb.b.x) &&
        strictly_between(sb.a.y, sa.a.y, sa.b.y)) {
      return {sa.a.x, sb.a.y};
    }
  } else if (sa.a.y == sa.b.y && sb.vertical && strictly_between(sb.a.x, sa.a.x, sa.b.x) &&
             strictly_between(sa.a.y, sb.a.y, sb.b.y)) {
    return {sb.a.x, sa.a.y};
  }
  return kNoPoint;
}

}  // namespace morvent::base
