/*
 * Turns a shape's segments into the runs to stroke and halves a single run on request. stroke_runs
 * splits the segments, swaps in dashes when it gets them, then filters out or replaces runs
 * without length. split_run takes one such run, and both build new subpaths and leave their input
 * unchanged.
 */
#include "pdf/paths/svg_stroke_runs.h"

#include "pdf/paths/svg_dashes.h"

namespace morvent::base {
namespace {

// Control points count too, so a cubic that loops back to its start is not degenerate; a subpath
// without segments is.
bool is_degenerate(const SvgSubpath& subpath) {
  for (const SvgSegment& segment : subpath.segments) {
    const int count = segment.type == SvgSegmentType::kCubic ? 3 : 1;
    for (int i = 0; i < count; ++i) {
      const SvgPoint& p = segment.points[static_cast<std::size_t>(i)];
      if (p.x != subpath.start.x || p.y != subpath.start.y) return false;
    }
  }
  return true;
}

}  // namespace

std::vector<SvgSubpath> stroke_runs(const SvgShape& shape) {
  const SvgStrokeStyle& style = shape.stroke_style;
  const bool keep_dots = style.cap != SvgLineCap::kButt;
  std::vector<SvgSubpath> subpaths = split_subpaths(shape.segments);
  if (!style.dashes.empty()) {
    const auto dashes = dash_subpaths(subpaths, style.dashes, style.dash_offset, keep_dots);
    // Without a dash result the undashed subpaths stay and the stroke is solid.
    if (dashes) {
      subpaths.clear();
      for (const std::vector<SvgPoint>& dash : *dashes) {
        subpaths.push_back(polyline_subpath(dash, false));
      }
    }
  }
  std::vector<SvgSubpath> runs;
  for (const SvgSubpath& subpath : subpaths) {
    if (!is_degenerate(subpath)) {
      runs.push_back(subpath);
    } else if (keep_dots) {
      const SvgPoint& at = subpath.start;
      runs.push_back(polyline_subpath({at, {at.x + kSvgDotLength, at.y}}, false));
    }
  }
  return runs;
}

std::pair<SvgSubpath, SvgSubpath> split_run(const SvgSubpath& run) {
  // Needs two segments, or back() below would read an empty vector. Five segments split into two
  // and three, plus the closing line if closed.
  const std::size_t middle = run.segments.size() / 2;
  SvgSubpath first{run.start, {run.segments.begin(), run.segments.begin() + middle}, false};
  const SvgSegment& last = first.segments.back();
  const SvgPoint cut = last.points[last.type == SvgSegmentType::kCubic ? 2 : 0];
  SvgSubpath second{cut, {run.segments.begin() + middle, run.segments.end()}, false};
  if (run.closed) second.segments.push_back({SvgSegmentType::kLine, {run.start}});
  return {first, second};
}

}  // namespace morvent::base
