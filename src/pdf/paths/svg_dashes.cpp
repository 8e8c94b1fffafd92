/*
 * Cuts flattened subpaths into separate polylines, one per drawn dash. dash_subpaths first has
 * usable_pattern vet the pattern, then flattens the subpaths while adding up the cost, and starts
 * cutting only once all of them are within bounds. A fresh DashWalker takes each polyline and
 * carries its place in the pattern and the unfinished dash from edge to edge, so a dash can bend
 * round a corner.
 */
#include "pdf/paths/svg_dashes.h"

#include <cmath>
#include <numeric>

namespace morvent::base {
namespace {

// The current pattern entry and the length still left of it. Even entries draw and odd ones are
// gaps, which holds across the wrap in advance() only for an even number of entries.
struct DashState {
  std::size_t index = 0;
  double remaining = 0.0;
  bool on() const { return index % 2 == 0; }
};

SvgPoint along(const SvgPoint& a, const SvgPoint& b, double t) {
  return {static_cast<float>(a.x + (static_cast<double>(b.x) - a.x) * t),
          static_cast<float>(a.y + (static_cast<double>(b.y) - a.y) * t)};
}

// Walks one polyline, cutting it at the pattern's boundaries.
class DashWalker {
 public:
  DashWalker(const std::vector<double>& pattern, double phase, bool keep_dots,
             std::vector<std::vector<SvgPoint>>& out)
      : pattern_(pattern), keep_dots_(keep_dots), out_(out) {
    state_.remaining = pattern_[0];
    // Uses up the phase before the first point. With pattern 4, 2 and phase 5, the dash takes 4
    // and the last 1 comes off the gap, so the line starts with 1 of gap left. Testing phase > 0
    // keeps a leading zero-length dash from being skipped when the phase is 0.
    for (std::size_t guard = 0; guard < pattern_.size() && phase > 0.0 && phase >= state_.remaining;
         ++guard) {
      phase -= state_.remaining;
      advance();
    }
    state_.remaining -= phase;
  }

  void walk(const std::vector<SvgPoint>& points) {
    if (state_.on()) run_.push_back(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) walk_edge(points[i - 1], points[i]);
    if (state_.on()) finish_run(points.back());
  }

 private:
  void advance() {
    state_.index = (state_.index + 1) % pattern_.size();
    state_.remaining = pattern_[state_.index];
  }

  void walk_edge(const SvgPoint& a, const SvgPoint& b) {
    const double length =
        std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y);
    // A repeated point has no length to cut and would only add a second copy of itself to the run.
    if (length == 0.0) return;
    double used = 0.0;
    // On an edge 10 long with pattern 4, 2 the cuts fall at 4 and 6, giving dashes 0 to 4 and 6 to
    // 10. The strict comparison leaves a boundary exactly at the edge's end to the next edge,
    // which knows the direction there.
    while (length - used > state_.remaining) {
      used += state_.remaining;
      const SvgPoint cut = along(a, b, used / length);
      // The cut either ends the current dash or, in a gap, becomes the first point of the next
      // one.
      run_.push_back(cut);
      if (state_.on()) finish_run(along(a, b, std::min(1.0, (used + kSvgDotLength) / length)));
      advance();
    }
    state_.remaining -= length - used;
    if (state_.on()) run_.push_back(b);
  }

  // Ends the current dash at its last point; `direction_hint` lies beyond it along the path.
  void finish_run(const SvgPoint& direction_hint) {
    if (polyline_length(run_) > 0.0) {
      out_.push_back(run_);
    } else if (keep_dots_ && !run_.empty()) {
      out_.push_back(dot(run_.back(), direction_hint));
    }
    run_.clear();
  }

  static std::vector<SvgPoint> dot(const SvgPoint& at, const SvgPoint& toward) {
    const double dx = static_cast<double>(toward.x) - at.x;
    const double dy = static_cast<double>(toward.y) - at.y;
    const double length = std::hypot(dx, dy);
    // With no direction to follow, as for a subpath that is a single point, the dot points along
    // positive x.
    if (length == 0.0) return {at, {static_cast<float>(at.x + kSvgDotLength), at.y}};
    return {at,
            {static_cast<float>(at.x + dx / length * kSvgDotLength),
             static_cast<float>(at.y + dy / length * kSvgDotLength)}};
  }

  const std::vector<double>& pattern_;
  bool keep_dots_;
  std::vector<std::vector<SvgPoint>>& out_;
  DashState state_;
  std::vector<SvgPoint> run_;
};

// The pattern with an odd count repeated twice; empty when unusable.
std::vector<double> usable_pattern(const std::vector<float>& dashes) {
  std::vector<double> pattern(dashes.begin(), dashes.end());
  for (double entry : pattern) {
    if (!std::isfinite(entry) || entry < 0.0) return {};
  }
  if (pattern.size() % 2 == 1) pattern.insert(pattern.end(), pattern.begin(), pattern.end());
  const double period = std::accumulate(pattern.begin(), pattern.end(), 0.0);
  // Single entries may be zero, but the sum has to reach the least period; this also refuses an
  // empty pattern, whose sum is 0.
  if (!(period >= kMinDashPeriod) || !std::isfinite(period)) return {};
  return pattern;
}

}  // namespace

std::optional<std::vector<std::vector<SvgPoint>>> dash_subpaths(
    const std::vector<SvgSubpath>& subpaths, const std::vector<float>& pattern_in, float offset,
    bool keep_dots) {
  const std::vector<double> pattern = usable_pattern(pattern_in);
  if (pattern.empty() || !std::isfinite(offset)) return std::nullopt;
  const double period = std::accumulate(pattern.begin(), pattern.end(), 0.0);

  std::vector<std::vector<SvgPoint>> polylines;
  double dash_estimate = 0.0;
  std::size_t point_count = 0;
  for (const SvgSubpath& subpath : subpaths) {
    point_count += flattened_size(subpath);
    // Checked before flattening, so that an oversized subpath is not expanded first.
    if (point_count > kMaxDashedPoints) return std::nullopt;
    polylines.push_back(flatten_subpath(subpath));
    // Counts pattern entries, gaps included, so it runs above the number of dashes: length 100
    // with period 6 and 2 entries gives about 35.
    dash_estimate += (polyline_length(polylines.back()) / period + 1.0) * pattern.size();
    if (dash_estimate > kMaxDashes) return std::nullopt;
  }

  double phase = std::fmod(static_cast<double>(offset), period);
  // fmod keeps the sign of the offset: -1 with period 6 stays -1 and becomes 5 here.
  if (phase < 0.0) phase += period;
  std::vector<std::vector<SvgPoint>> dashes;
  for (const std::vector<SvgPoint>& polyline : polylines) {
    DashWalker(pattern, phase, keep_dots, dashes).walk(polyline);
  }
  return dashes;
}

}  // namespace morvent::base
