/*
 * Turns a list of path commands into polylines of double coordinates for the clipper; both exports
 * share one routine. Commands pass in order through a small state machine that grows the current
 * subpath and hands it over when the next one starts or the list ends. A command with the wrong
 * number of points, or one that draws before a first move, fails the whole conversion, so no
 * partial geometry is returned.
 */
#include "pdf/paths/path_flattening.h"

namespace morvent::base {
namespace {

using nimbel::common::PathCommand;
using nimbel::common::Point;
using nimbel::common::ShapeType;
using utils::clipper::PathD;
using utils::clipper::PathsD;
using utils::clipper::PointD;

PointD to_double(const Point& point) {
  return {static_cast<double>(point.x), static_cast<double>(point.y)};
}

// The walk over commands: one open subpath at a time, emitted when the next starts or at the
// end.
class Flattener {
 public:
  explicit Flattener(PathsD& out) : out_(out) { out_.clear(); }

  bool add(const PathCommand& command) {
    const std::size_t n = command.points.size();
    switch (command.type) {
      case ShapeType::kMoveTo:
        if (n != 1) return false;
        emit();
        current_ = {to_double(command.points[0])};
        open_ = true;
        return true;
      case ShapeType::kLineTo:
        if (n != 1 || !open_) return false;
        current_.push_back(to_double(command.points[0]));
        return true;
      case ShapeType::kCurveTo: {
        if (n != 3 || !open_ || current_.empty()) return false;
        const PointD last = current_.back();
        const PathD curve = sample_cubic_bezier_to_path_d(
            {static_cast<float>(last.x), static_cast<float>(last.y)}, command.points[0],
            command.points[1], command.points[2], kCurveSamples);
        // The curve's start is already the last point here and the sampler leaves it out, so it is
        // not doubled.
        current_.insert(current_.end(), curve.begin(), curve.end());
        return true;
      }
      case ShapeType::kClose:
        if (n != 0 || !open_) return false;
        // The subpath stays open after a close, so a following line continues from the repeated
        // first point: move A, line B, close, line C gives A, B, A, C.
        if (!current_.empty()) current_.push_back(current_.front());
        return true;
      default:
        return false;
    }
  }

  bool finish() {
    emit();
    return !out_.empty();
  }

 private:
  void emit() {
    // A subpath holding just its move point is still emitted, as a polyline of one point.
    if (open_ && !current_.empty()) out_.push_back(std::move(current_));
    current_.clear();
  }

  PathsD& out_;
  PathD current_;
  bool open_ = false;
};

bool flatten(const std::vector<PathCommand>& commands, PathsD& paths) {
  Flattener flattener(paths);
  for (const PathCommand& command : commands) {
    if (!flattener.add(command)) {
      paths.clear();
      return false;
    }
  }
  return flattener.finish();
}

}  // namespace

PathD sample_cubic_bezier_to_path_d(const Point& p0, const Point& p1, const Point& p2,
                                    const Point& p3, int segments) {
  PathD out;
  if (segments <= 0) return out;
  out.reserve(static_cast<std::size_t>(segments));
  const PointD a = to_double(p0), b = to_double(p1), c = to_double(p2), d = to_double(p3);
  for (int i = 1; i <= segments; ++i) {
    const double t = static_cast<double>(i) / segments;
    const double u = 1.0 - t;
    // At t = 0.5 the weights are 0.125, 0.375, 0.375 and 0.125. The last step has t = 1 and u = 0,
    // so the polyline ends exactly on p3.
    const double w0 = u * u * u, w1 = 3.0 * u * u * t, w2 = 3.0 * u * t * t, w3 = t * t * t;
    out.push_back(
        {w0 * a.x + w1 * b.x + w2 * c.x + w3 * d.x, w0 * a.y + w1 * b.y + w2 * c.y + w3 * d.y});
  }
  return out;
}

bool export_path_object_to_paths_d(const nimbel::common::PathObject& record, PathsD& paths) {
  return flatten(record.commands, paths);
}

bool export_path_object_to_paths_d(const nimbel::common::ClipPath& record, PathsD& paths) {
  return flatten(record.commands, paths);
}

}  // namespace morvent::base
