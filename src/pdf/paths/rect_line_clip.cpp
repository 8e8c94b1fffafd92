/*
 * Turns a list of clip paths into one box and cuts open polylines down to it, segment by segment.
 * rectangular_clip_box has each clip proved to be a rectangle by rectangle_of and shrinks a
 * running box; one clip that fails makes the whole result nullopt. clip_polylines_to_box then
 * passes each segment through clip_segment, which narrows a parameter range first on x and then on
 * y, and a RunCollector joins the kept parts back into polylines. No state is kept between calls.
 */
#include "pdf/paths/rect_line_clip.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace morvent::base {
namespace {

using nimbel::common::ClipPath;
using nimbel::common::PathCommand;
using nimbel::common::ShapeType;
using utils::clipper::PathD;
using utils::clipper::PathsD;
using utils::clipper::PointD;

// Compared with coordinate differences and also with the 0 to 1 parameters of a segment, so on a
// segment 1000 long the parameter slack amounts to 0.001 in coordinates.
constexpr double kTolerance = 1e-6;

bool near(double a, double b) { return std::fabs(a - b) <= kTolerance; }
bool same_point(const PointD& a, const PointD& b) { return near(a.x, b.x) && near(a.y, b.y); }

// The points of a move-to followed by three or four line-tos and at most one trailing close;
// nullopt for any other command list.
std::optional<PathD> rectangle_outline_points(const std::vector<PathCommand>& commands) {
  if (commands.empty() || commands.front().type != ShapeType::kMoveTo) return std::nullopt;
  PathD points;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    const PathCommand& command = commands[i];
    if (command.type == ShapeType::kClose) {
      // A close has to come last and carry no points, so a list that goes on after closing is
      // refused.
      if (i + 1 != commands.size() || !command.points.empty()) return std::nullopt;
      continue;
    }
    const bool expected =
        i == 0 ? command.type == ShapeType::kMoveTo : command.type == ShapeType::kLineTo;
    if (!expected || command.points.size() != 1) return std::nullopt;
    const auto& p = command.points[0];
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return std::nullopt;
    points.push_back({p.x, p.y});
  }
  // Four points leave the last edge implied; with five the last must repeat the first, which
  // rectangle_of checks.
  if (points.size() != 4 && points.size() != 5) return std::nullopt;
  return points;
}

// Accepts an edge only when it runs along a side of the box: a diagonal fails both axis tests.
bool edge_on_box_boundary(const PointD& a, const PointD& b, const ClipBox& box) {
  if (same_point(a, b)) return true;
  if (near(a.x, b.x)) return near(a.x, box.left) || near(a.x, box.right);
  if (near(a.y, b.y)) return near(a.y, box.top) || near(a.y, box.bottom);
  return false;
}

// Proves the outline in three steps: its bounding box has area, its points match the four corners
// one to one, and consecutive points are joined along the sides.
std::optional<ClipBox> rectangle_of(const ClipPath& clip) {
  std::optional<PathD> points = rectangle_outline_points(clip.commands);
  if (!points) return std::nullopt;
  ClipBox box{points->front().x, points->front().y, points->front().x, points->front().y};
  for (const PointD& p : *points) {
    box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x),
           std::max(box.bottom, p.y)};
  }
  if (box.right - box.left <= kTolerance || box.bottom - box.top <= kTolerance) {
    return std::nullopt;
  }
  // The repeated start has to go before the corner match, where it would find its corner already
  // taken.
  if (points->size() == 5) {
    if (!same_point(points->back(), points->front())) return std::nullopt;
    points->pop_back();
  }
  const std::array<PointD, 4> corners = {PointD{box.left, box.top}, PointD{box.right, box.top},
                                         PointD{box.right, box.bottom},
                                         PointD{box.left, box.bottom}};
  std::array<bool, 4> taken{};
  for (const PointD& p : *points) {
    std::size_t k = 0;
    while (k < corners.size() && (taken[k] || !same_point(p, corners[k]))) ++k;
    if (k == corners.size()) return std::nullopt;
    taken[k] = true;
  }
  // Corner order still matters: (0,0), (10,10), (10,0), (0,10) hits all four corners of a 10 by 10
  // box, but its first edge is a diagonal and is refused.
  for (std::size_t i = 0; i < points->size(); ++i) {
    if (!edge_on_box_boundary((*points)[i], (*points)[(i + 1) % points->size()], box)) {
      return std::nullopt;
    }
  }
  return box;
}

// Narrows [t0, t1] to the part of a segment from `start` moving by `delta` that lies between
// `low` and `high` on one axis; false when nothing is left.
bool clip_axis(double start, double delta, double low, double high, double& t0, double& t1) {
  // A segment that hardly moves on this axis has no usable crossing to divide for; its start alone
  // decides whether it is in or out.
  if (std::fabs(delta) <= kTolerance) {
    return start >= low - kTolerance && start <= high + kTolerance;
  }
  // Raises t0 to an entry crossing and fails when that lies after the exit found so far; leave
  // mirrors this for t1.
  const auto enter = [&](double r) {
    if (r > t1 + kTolerance) return false;
    t0 = std::max(t0, r);
    return t0 <= t1 + kTolerance;
  };
  const auto leave = [&](double r) {
    if (r < t0 - kTolerance) return false;
    t1 = std::min(t1, r);
    return t0 <= t1 + kTolerance;
  };
  // With start 0, delta 10 and limits 2 and 6 the crossings are 0.2 and 0.6, which become t0 and
  // t1. With a negative delta the segment comes in through the high limit, so the two swap roles.
  const double r_low = (low - start) / delta;
  const double r_high = (high - start) / delta;
  return delta > 0 ? enter(r_low) && leave(r_high) : leave(r_low) && enter(r_high);
}

// The kept part [a, b] of segment p-q inside `box`.
std::optional<std::pair<PointD, PointD>> clip_segment(const PointD& p, const PointD& q,
                                                      const ClipBox& box) {
  double t0 = 0.0, t1 = 1.0;
  const double dx = q.x - p.x, dy = q.y - p.y;
  if (!clip_axis(p.x, dx, box.left, box.right, t0, t1) ||
      !clip_axis(p.y, dy, box.top, box.bottom, t0, t1)) {
    return std::nullopt;
  }
  // The tolerance lets t0 and t1 end slightly outside 0 to 1, which would put a point beyond the
  // segment's own ends.
  t0 = std::clamp(t0, 0.0, 1.0);
  t1 = std::clamp(t1, 0.0, 1.0);
  const PointD a{p.x + t0 * dx, p.y + t0 * dy};
  const PointD b{p.x + t1 * dx, p.y + t1 * dy};
  // A segment that only touches the box at a corner keeps nothing.
  if (same_point(a, b)) return std::nullopt;
  return std::make_pair(a, b);
}

// Collects runs of connected kept segments; a run of fewer than two points is dropped.
class RunCollector {
 public:
  explicit RunCollector(PathsD& out) : out_(out) {}

  void keep(const PointD& a, const PointD& b) {
    if (!run_.empty() && !same_point(run_.back(), a)) end_run();
    if (run_.empty()) run_.push_back(a);
    if (!same_point(run_.back(), b)) run_.push_back(b);
  }

  void end_run() {
    if (run_.size() >= 2) out_.push_back(run_);
    run_.clear();
  }

 private:
  PathsD& out_;
  PathD run_;
};

}  // namespace

std::optional<ClipBox> rectangular_clip_box(const std::vector<ClipPath>& clips) {
  if (clips.empty()) return std::nullopt;
  std::optional<ClipBox> result;
  for (const ClipPath& clip : clips) {
    const std::optional<ClipBox> box = rectangle_of(clip);
    if (!box) return std::nullopt;
    // Disjoint rectangles leave an inverted box, for example left 20 and right 10, which empty()
    // reports and clip_polylines_to_box turns into no output.
    result =
        result ? ClipBox{std::max(result->left, box->left), std::max(result->top, box->top),
                         std::min(result->right, box->right), std::min(result->bottom, box->bottom)}
               : *box;
  }
  return result;
}

PathsD clip_polylines_to_box(const PathsD& polylines, const ClipBox& box) {
  PathsD out;
  if (box.empty()) return out;
  RunCollector runs(out);
  for (const PathD& line : polylines) {
    for (std::size_t i = 1; i < line.size(); ++i) {
      if (const auto kept = clip_segment(line[i - 1], line[i], box)) {
        runs.keep(kept->first, kept->second);
      } else {
        // A line that leaves the box and comes back gives two polylines.
        runs.end_run();
      }
    }
    // Without this, a polyline starting where the last one stopped would be joined to it.
    runs.end_run();
  }
  return out;
}

}  // namespace morvent::base
