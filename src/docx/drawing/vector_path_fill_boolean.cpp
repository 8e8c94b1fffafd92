/*
 * Turns a fill whose contours overlap or nest into plain closed outlines. `flatten` makes polygons
 * of the source commands, with chords for curves; the clipper adapter unites them under the path's
 * fill rule; `append_outline` writes each resulting ring back as a move-to, line-tos and a close.
 * `out` is meaningful only when the build returns true, as a late failure can leave outlines in
 * it.
 */
#include "docx/drawing/vector_path_fill_boolean.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "utils/clipper_adapter.h"

namespace morvent::conversion::common {

namespace {

using nimbel::common::PathCommand;
using nimbel::common::Point;
using nimbel::common::ShapeType;
using utils::clipper::PathD;
using utils::clipper::PathsD;
using utils::clipper::PointD;

constexpr std::uint64_t kMaxBooleanSubpaths = 192;
// Every curve-to becomes 20 line points, so 100 curves already give 2000.
constexpr int kCurveSteps = 20;
constexpr double kCloseTolerance = 0.25;
constexpr double kPrecision = 100.0;  // two decimals

// Matched by exact text against the blocker in the diagnostics; a blocker not listed here makes
// the build return false.
constexpr std::array<std::string_view, 6> kResolvableBlockers = {
    "single-subpath",           "overlapping-contours",      "ambiguous-containment",
    "unknown-fill-rule-blocker", "multiple-outer-with-holes", "multi-level-nested-contours"};

PointD rounded(double x, double y) { return {std::round(x * kPrecision) / kPrecision, std::round(y * kPrecision) / kPrecision}; }

// Judges each axis on its own: (10, 10) and (10.2, 10.2) count as one point, (10, 10) and (10.3,
// 10) do not.
bool apart(const PointD& a, const PointD& b) {
  return std::fabs(a.x - b.x) > kCloseTolerance || std::fabs(a.y - b.y) > kCloseTolerance;
}

// Runs at each move-to and once at the end. With nothing started it succeeds, but a started
// polygon under three points fails the whole path, so a lone trailing move-to is enough to reject
// it.
bool finish_clipper_subpath(PathsD& polygons, PathD& pending, bool& started) {
  if (!started) return true;
  if (pending.size() < 3) return false;
  if (apart(pending.back(), pending.front())) pending.push_back(pending.front());
  polygons.push_back(std::move(pending));
  // A moved-from vector has unspecified contents; clearing makes it surely empty for the next
  // subpath.
  pending.clear();
  started = false;
  return true;
}

// `p0` is a copy: it is usually the polygon's last point, which the first push_back may move.
void append_cubic(PathD& polygon, const PointD p0, const std::vector<Point>& controls) {
  const PointD p1{controls[0].x, controls[0].y};
  const PointD p2{controls[1].x, controls[1].y};
  const PointD p3{controls[2].x, controls[2].y};
  // Starts at 1 because p0 is already in the polygon. At i = 10 the weights are 0.125, 0.375,
  // 0.375 and 0.125; at i = 20 only p3 has weight, so the chords end on the rounded end point.
  for (int i = 1; i <= kCurveSteps; ++i) {
    const double t = static_cast<double>(i) / kCurveSteps;
    const double u = 1.0 - t;
    const double a = u * u * u;
    const double b = 3.0 * u * u * t;
    const double c = 3.0 * u * t * t;
    const double d = t * t * t;
    polygon.push_back(rounded(a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y));
  }
}

// The subpaths as closed polygons; false on a malformed command or a polygon under 3 points.
bool flatten(const std::vector<PathCommand>& commands, PathsD& polygons) {
  PathD pending;
  bool started = false;
  for (const PathCommand& command : commands) {
    const std::size_t points = command.points.size();
    switch (command.type) {
      case ShapeType::kMoveTo:
        if (points != 1 || !finish_clipper_subpath(polygons, pending, started)) return false;
        pending.push_back(rounded(command.points[0].x, command.points[0].y));
        started = true;
        break;
      case ShapeType::kLineTo:
        if (points != 1 || !started) return false;
        pending.push_back(rounded(command.points[0].x, command.points[0].y));
        break;
      case ShapeType::kCurveTo:
        if (points != 3 || pending.empty()) return false;
        append_cubic(pending, pending.back(), command.points);
        break;
      case ShapeType::kClose:
        if (points != 0 || pending.empty()) return false;
        // `started` stays true: a line-to after the close goes on in the same polygon.
        if (apart(pending.back(), pending.front())) pending.push_back(pending.front());
        break;
      default:
        return false;
    }
  }
  return finish_clipper_subpath(polygons, pending, started);
}

void append_outline(PathD polygon, FillRuleBooleanPath& out) {
  if (polygon.size() < 3) return;
  // The close command draws the last edge, so a repeated first point is dropped; a ring left with
  // two points encloses nothing and is skipped.
  if (!apart(polygon.back(), polygon.front())) polygon.pop_back();
  if (polygon.size() <= 2) return;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Point point{static_cast<float>(polygon[i].x), static_cast<float>(polygon[i].y)};
    out.commands.push_back({i == 0 ? kVectorMoveTo : kVectorLineTo, {point}});
    // Seeded from the first point, so the default rectangle never enters the min and max below.
    if (!out.has_bounds) {
      out.bounds = {point.x, point.y, point.x, point.y};
      out.has_bounds = true;
    }
    out.bounds = {std::min(out.bounds.left, point.x), std::min(out.bounds.top, point.y),
                  std::max(out.bounds.right, point.x), std::max(out.bounds.bottom, point.y)};
  }
  out.commands.push_back({kVectorClose, {}});
  ++out.subpath_count;
}

}  // namespace

bool build_fill_rule_boolean_path(const nimbel::common::PathObject& path, std::uint64_t subpath_count,
                                  const VectorPathFillRuleDiagnostics& diagnostics, FillRuleBooleanPath& out) {
  out = FillRuleBooleanPath{};
  // A stroke rules the rewrite out: the union removes inner edges that the stroke would have to
  // trace.
  if (!path.has_fill || path.has_stroke || subpath_count < 1 || subpath_count > kMaxBooleanSubpaths ||
      std::find(kResolvableBlockers.begin(), kResolvableBlockers.end(), diagnostics.blocker) ==
          kResolvableBlockers.end()) {
    return false;
  }
  PathsD polygons;
  if (!flatten(path.commands, polygons)) return false;
  // For two nested squares drawn in the same direction, nonzero paints the inner one too, while
  // even-odd leaves it as a hole.
  const auto rule = path.even_odd_fill ? utils::clipper::FillRule::kEvenOdd : utils::clipper::FillRule::kNonZero;
  const std::optional<PathsD> united = utils::clipper::union_closed(polygons, rule);
  if (!united) return false;
  for (const PathD& polygon : *united) append_outline(polygon, out);
  return !out.commands.empty() && out.bounds.right > out.bounds.left && out.bounds.bottom > out.bounds.top;
}

}  // namespace morvent::conversion::common
