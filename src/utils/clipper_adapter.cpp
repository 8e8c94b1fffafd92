/*
 * Clips and joins polygons by turning points into scaled integers, running one Clipper operation
 * and scaling the result back. The three public functions differ only in the operation, in whether
 * the subject is closed and in whether there is a clip; the shared runner does the rest. An empty
 * result is a valid answer, and nullopt alone means failure.
 */
#include "utils/clipper_adapter.h"

#include <cmath>
#include <polyclipping/clipper.hpp>

namespace morvent::utils::clipper {
namespace {

// At the limit a coordinate scales to 1e9 * 1e6 = 1e15, well inside 64 bits; the check has to come
// before llround, whose result is unspecified for values that do not fit.
bool in_range(double value) {
  return std::isfinite(value) && std::fabs(value) <= kMaxClipperCoordinate;
}

std::optional<ClipperLib::Paths> to_integer(const PathsD& paths) {
  ClipperLib::Paths out;
  out.reserve(paths.size());
  for (const PathD& path : paths) {
    ClipperLib::Path& scaled = out.emplace_back();
    scaled.reserve(path.size());
    for (const PointD& point : path) {
      if (!in_range(point.x) || !in_range(point.y)) return std::nullopt;
      // Rounds to the nearest unit, on both sides of zero: 1.2345678 becomes 1234568 and comes
      // back as 1.234568.
      scaled.emplace_back(std::llround(point.x * kClipperScale),
                          std::llround(point.y * kClipperScale));
    }
  }
  return out;
}

PathsD to_double(const ClipperLib::Paths& paths) {
  PathsD out;
  out.reserve(paths.size());
  for (const ClipperLib::Path& path : paths) {
    PathD& scaled = out.emplace_back();
    scaled.reserve(path.size());
    for (const ClipperLib::IntPoint& point : path) {
      scaled.push_back({static_cast<double>(point.X) / kClipperScale,
                        static_cast<double>(point.Y) / kClipperScale});
    }
  }
  return out;
}

ClipperLib::PolyFillType fill_type(FillRule rule) {
  return rule == FillRule::kNonZero ? ClipperLib::pftNonZero : ClipperLib::pftEvenOdd;
}

// Runs `clip_type` over subject (closed or open) and clip; open results come from the tree.
std::optional<PathsD> execute(ClipperLib::ClipType clip_type, const PathsD& subject,
                              bool subject_closed, const PathsD* clip, FillRule rule) {
  const std::optional<ClipperLib::Paths> subject_int = to_integer(subject);
  // No clip becomes an empty path list, not nullopt, so that a union passes the check below.
  const std::optional<ClipperLib::Paths> clip_int = clip ? to_integer(*clip) : ClipperLib::Paths();
  if (!subject_int || !clip_int) return std::nullopt;
  try {
    ClipperLib::Clipper clipper;
    clipper.AddPaths(*subject_int, ClipperLib::ptSubject, subject_closed);
    clipper.AddPaths(*clip_int, ClipperLib::ptClip, true);
    ClipperLib::Paths solution;
    if (subject_closed) {
      if (!clipper.Execute(clip_type, solution, fill_type(rule), fill_type(rule))) {
        return std::nullopt;
      }
    } else {
      // Clipper throws when open subjects are executed into plain paths, so they need a tree, from
      // which just the open pieces are taken.
      ClipperLib::PolyTree tree;
      if (!clipper.Execute(clip_type, tree, fill_type(rule), fill_type(rule))) {
        return std::nullopt;
      }
      ClipperLib::OpenPathsFromPolyTree(tree, solution);
    }
    return to_double(solution);
  } catch (const ClipperLib::clipperException&) {
    return std::nullopt;
  }
}

}  // namespace

std::optional<PathsD> intersect_closed(const PathsD& subject, const PathsD& clip, FillRule rule) {
  return execute(ClipperLib::ctIntersection, subject, true, &clip, rule);
}

std::optional<PathsD> intersect_open(const PathsD& subject, const PathsD& clip, FillRule rule) {
  return execute(ClipperLib::ctIntersection, subject, false, &clip, rule);
}

std::optional<PathsD> union_closed(const PathsD& paths, FillRule rule) {
  return execute(ClipperLib::ctUnion, paths, true, nullptr, rule);
}

}  // namespace morvent::utils::clipper
