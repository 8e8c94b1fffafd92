/*
 * Reduces the subpaths of a path to closed contours with bounding boxes and judges from those
 * boxes alone how the contours nest, overlap or stand apart. Collection comes first and fails as a
 * whole on one malformed command or unusable subpath; the box relation is then worked out pair by
 * pair. The two yes-or-no queries also answer no when the number of contours differs from the
 * move-to count passed in. The diagnostics fill their record in a fixed order, because the later
 * texts are derived from the earlier ones. No state is kept between calls.
 */
#include "docx/drawing/path_contour_analysis.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace morvent::conversion::common {

namespace {

using nimbel::common::PathCommand;
using nimbel::common::PathObject;
using nimbel::common::Point;
using nimbel::common::ShapeType;

// Used by both the end-point test and the box tests, so a change here moves which subpaths count
// as closed as well as how their boxes relate.
constexpr float kContourTolerance = 0.25f;
// The diagnostics classify at most this many subpaths (the pair tests are quadratic).
constexpr std::uint64_t kMaxDiagnosedContours = 192;

// The control points of a curve are fed in too, so the box may be larger than the drawn curve but
// does not cut it off.
void grow(ParityContour& contour, const Point& point) {
  contour.min_corner = {std::min(contour.min_corner.x, point.x), std::min(contour.min_corner.y, point.y)};
  contour.max_corner = {std::max(contour.max_corner.x, point.x), std::max(contour.max_corner.y, point.y)};
  contour.last = point;
}

// Nothing pending counts as success, which lets the first move-to and an empty command list
// through. On failure the contour is not added and the collection ends.
bool finish_parity_contour(std::vector<ParityContour>& contours, ParityContour& pending, bool allow_implicit_close) {
  if (!pending.started) return true;
  const bool ends_meet = std::fabs(pending.first.x - pending.last.x) <= kContourTolerance &&
                         std::fabs(pending.first.y - pending.last.y) <= kContourTolerance;
  // With a first point of (0, 0), an end at (0.2, 0.1) closes the contour by tolerance; an end at
  // (0.3, 0) needs a close command or the implicit permission.
  if (!pending.closed && (ends_meet || allow_implicit_close)) pending.closed = true;
  // No tolerance applies here: both sides must be longer than zero, so a line drawn forth and back
  // along one axis is refused.
  const bool has_area = pending.max_corner.x > pending.min_corner.x && pending.max_corner.y > pending.min_corner.y;
  // A curve counts once for its three points, so a move-to with one curve has a count of 2 and is
  // refused, while a move-to with two curves reaches 3 and passes.
  if (!pending.closed || pending.point_count <= 2 || !has_area) return false;
  contours.push_back(pending);
  // The next move-to does not clear `closed` itself; without this reset an open subpath that
  // follows a closed one would pass as closed.
  pending = ParityContour{};
  return true;
}

// Each side may stick out by the tolerance: 0 to 10 still contains -0.2 to 5 on an axis. Nearly
// equal boxes therefore contain each other, which contour_pair_relation reads as identical.
bool contains(const ParityContour& a, const ParityContour& b) {
  return a.min_corner.x <= b.min_corner.x + kContourTolerance && a.min_corner.y <= b.min_corner.y + kContourTolerance &&
         b.max_corner.x <= a.max_corner.x + kContourTolerance && b.max_corner.y <= a.max_corner.y + kContourTolerance;
}

// The contours of the path when there are exactly `count` of them (none: empty).
std::vector<ParityContour> contours_of(const PathObject& path, std::uint64_t count) {
  std::vector<ParityContour> contours;
  // Filling closes an open subpath anyway, so a path without a stroke may be closed implicitly;
  // with a stroke the added edge would matter, and the ends must meet or be closed by command.
  if (!collect_closed_contours(path.commands, contours, !path.has_stroke) || contours.size() != count) return {};
  return contours;
}

// Per contour, how many others contain it, in pair order; stops at the first identical or
// overlapping pair and returns that relation.
std::optional<ContourPairRelation> count_containers(const std::vector<ParityContour>& contours,
                                                    std::vector<std::uint64_t>& containers, bool& any_containment) {
  // The counts are complete only when no relation is returned; after an early stop they cover just
  // the pairs visited so far.
  containers.assign(contours.size(), 0);
  any_containment = false;
  for (std::size_t i = 0; i < contours.size(); ++i) {
    for (std::size_t j = i + 1; j < contours.size(); ++j) {
      const ContourPairRelation relation = contour_pair_relation(contours[i], contours[j]);
      switch (relation) {
        case ContourPairRelation::kIdentical:
        case ContourPairRelation::kOverlapping:
          return relation;
        case ContourPairRelation::kFirstContainsSecond:
          // Indirect containers count as well: for box A around B around C the counts are 0, 1 and
          // 2, so a count of 2 reveals a second level of nesting.
          ++containers[j];
          any_containment = true;
          break;
        case ContourPairRelation::kSecondContainsFirst:
          ++containers[i];
          any_containment = true;
          break;
        case ContourPairRelation::kDisjoint:
          break;
      }
    }
  }
  return std::nullopt;
}

// An unsupported command decides the result whatever came before it. Move-to and close commands
// alone leave the path "empty".
const char* segment_kind_of(const std::vector<PathCommand>& commands) {
  bool lines = false;
  bool curves = false;
  for (const PathCommand& command : commands) {
    switch (command.type) {
      case ShapeType::kLineTo:
        lines = true;
        break;
      case ShapeType::kCurveTo:
        curves = true;
        break;
      case ShapeType::kMoveTo:
      case ShapeType::kClose:
        break;
      default:
        return "unsupported-command";
    }
  }
  if (lines && curves) return "line-and-curve";
  if (curves) return "curve-only";
  return lines ? "line-only" : "empty";
}

const char* paint_kind_of(const PathObject& path) {
  if (path.has_fill && path.has_stroke) return "fill-and-stroke";
  if (path.has_fill) return "fill-only";
  return path.has_stroke ? "stroke-only" : "none";
}

// The blocker and the same text in the four classification fields.
void settle(VectorPathFillRuleDiagnostics& diagnostics, const char* text) {
  diagnostics.blocker = diagnostics.topology = diagnostics.overlap_kind = diagnostics.overlap_class =
      diagnostics.required_operation = text;
}

// After an early stop the container counts are partial and are not read. When a path has both
// identical and overlapping pairs, the first such pair in index order picks the text.
const char* topology_of(const std::vector<ParityContour>& contours) {
  std::vector<std::uint64_t> containers;
  bool any_containment = false;
  if (const auto stop = count_containers(contours, containers, any_containment)) {
    return *stop == ContourPairRelation::kIdentical ? "ambiguous-containment" : "overlapping-contours";
  }
  if (std::any_of(containers.begin(), containers.end(), [](std::uint64_t n) { return n >= 2; })) {
    return "multi-level-nested-contours";
  }
  if (!any_containment) return "disjoint-contours";
  // No count exceeds 1 at this point, so a contour with count 0 is an outer one. An outline with
  // two holes gives 0, 1, 1 and one outer; a further outline beside it makes two, even if it has
  // no hole.
  const auto outer = std::count(containers.begin(), containers.end(), std::uint64_t{0});
  return outer == 1 ? "single-outer-with-contained-holes" : "multiple-outer-with-holes";
}

// Goes through every pair, unlike count_containers, so the tallies stay complete after an overlap.
// They add up to n(n-1)/2, which is 18336 for 192 contours.
void count_pairs(const std::vector<ParityContour>& contours, VectorPathFillRuleDiagnostics& diagnostics) {
  for (std::size_t i = 0; i < contours.size(); ++i) {
    for (std::size_t j = i + 1; j < contours.size(); ++j) {
      switch (contour_pair_relation(contours[i], contours[j])) {
        case ContourPairRelation::kIdentical:
          ++diagnostics.identical_pairs;
          break;
        case ContourPairRelation::kOverlapping:
          ++diagnostics.overlap_pairs;
          break;
        case ContourPairRelation::kFirstContainsSecond:
        case ContourPairRelation::kSecondContainsFirst:
          ++diagnostics.containment_pairs;
          break;
        case ContourPairRelation::kDisjoint:
          ++diagnostics.disjoint_pairs;
          break;
      }
    }
  }
}

// Reads the topology and the pair tallies, so both must be set before. One overlapping pair
// without containment gives "two-contour-overlap" for two contours and "single-overlap-pair" for
// three.
std::string overlap_kind_of(const VectorPathFillRuleDiagnostics& d) {
  if (d.topology != "overlapping-contours") return d.topology.empty() ? "unknown" : d.topology;
  if (d.containment_pairs > 0) return "overlap-with-containment";
  if (d.contour_count == 2 && d.overlap_pairs == 1) return "two-contour-overlap";
  return d.overlap_pairs == 1 ? "single-overlap-pair" : "multi-overlap-pairs";
}

bool has_curves(const VectorPathFillRuleDiagnostics& d) {
  return d.segment_kind == "line-and-curve" || d.segment_kind == "curve-only";
}

// The tests run from narrow to wide. Two line contours that overlap are
// "limited-line-fill-overlap" when only filled and "limited-line-overlap" when also stroked; four
// contours with four overlapping pairs are already "general-overlap".
std::string overlap_class_of(const VectorPathFillRuleDiagnostics& d) {
  if (d.blocker != "overlapping-contours") return d.blocker.empty() ? "unknown" : d.blocker;
  if (has_curves(d)) return "curve-overlap";
  if (d.segment_kind != "line-only") return "general-overlap";
  if (d.paint_kind == "fill-only" && d.overlap_pairs == 1 && d.contour_count < 3) return "limited-line-fill-overlap";
  return d.overlap_pairs <= 3 && d.contour_count <= 4 ? "limited-line-overlap" : "general-overlap";
}

// Needs the overlap kind and class set before. The stroke is tested ahead of the curves, so a
// stroked path with curves reports the stroke order as its need.
std::string required_operation_of(const VectorPathFillRuleDiagnostics& d) {
  if (d.blocker != "overlapping-contours") return d.blocker.empty() ? "unknown" : d.blocker;
  if (d.stroked) return "needs-boolean-and-stroke-order";
  if (has_curves(d)) return "needs-curve-boolean";
  if (d.overlap_kind == "overlap-with-containment") return "needs-overlap-and-hole-boolean";
  return d.overlap_class == "limited-line-fill-overlap" ? "needs-polygon-boolean" : "needs-general-boolean";
}

}  // namespace

std::uint64_t count_move_to_commands(const std::vector<PathCommand>& commands) {
  return static_cast<std::uint64_t>(std::count_if(commands.begin(), commands.end(), [](const PathCommand& command) {
    return command.type == ShapeType::kMoveTo;
  }));
}

// Each move-to finishes the subpath before it, and the final call finishes the one still pending.
// `contours` is not cleared at the start and keeps what was collected when the result is false, so
// callers pass an empty vector and ignore it on failure.
bool collect_closed_contours(const std::vector<PathCommand>& commands, std::vector<ParityContour>& contours,
                             bool allow_implicit_close) {
  ParityContour pending;
  for (const PathCommand& command : commands) {
    const std::size_t points = command.points.size();
    switch (command.type) {
      case ShapeType::kMoveTo:
        if (points != 1 || !finish_parity_contour(contours, pending, allow_implicit_close)) return false;
        pending.started = true;
        // grow() only widens the box, so it has to start as this single point; any other starting
        // value would remain part of it.
        pending.first = pending.last = pending.min_corner = pending.max_corner = command.points[0];
        pending.point_count = 1;
        break;
      case ShapeType::kLineTo:
      case ShapeType::kCurveTo:
        if (points != (command.type == ShapeType::kLineTo ? 1u : 3u) || !pending.started) return false;
        for (const Point& point : command.points) grow(pending, point);
        ++pending.point_count;
        break;
      case ShapeType::kClose:
        if (points != 0 || !pending.started) return false;
        // The contour is not stored yet; that waits for the next move-to or the end of the
        // commands.
        pending.closed = true;
        break;
      default:
        return false;
    }
  }
  return finish_parity_contour(contours, pending, allow_implicit_close);
}

// Containment is settled before overlap, because a box inside another one usually meets the
// overlap test too.
ContourPairRelation contour_pair_relation(const ParityContour& a, const ParityContour& b) {
  const bool a_holds_b = contains(a, b);
  const bool b_holds_a = contains(b, a);
  if (a_holds_b && b_holds_a) return ContourPairRelation::kIdentical;
  if (a_holds_b) return ContourPairRelation::kFirstContainsSecond;
  if (b_holds_a) return ContourPairRelation::kSecondContainsFirst;
  const float t = kContourTolerance;
  // Boxes must share more than the tolerance on both axes. On one axis, 0 to 10 and 9.8 to 20
  // share 0.2 and count as disjoint, while 9.5 to 20 shares 0.5 and counts as overlapping.
  const bool overlapping = b.max_corner.x - t > a.min_corner.x && a.max_corner.x > b.min_corner.x + t &&
                           b.max_corner.y - t > a.min_corner.y && a.max_corner.y > b.min_corner.y + t;
  return overlapping ? ContourPairRelation::kOverlapping : ContourPairRelation::kDisjoint;
}

// A single contour gives false, as there is no containment to find.
bool path_contours_are_nested(const PathObject& path, std::uint64_t move_to_count) {
  const std::vector<ParityContour> contours = contours_of(path, move_to_count);
  if (contours.empty()) return false;
  std::vector<std::uint64_t> containers;
  bool any_containment = false;
  if (count_containers(contours, containers, any_containment)) return false;
  return any_containment && std::all_of(containers.begin(), containers.end(), [](std::uint64_t n) { return n <= 1; });
}

// A single contour gives true, as there is no pair that could contradict it.
bool path_contours_are_disjoint(const PathObject& path, std::uint64_t move_to_count) {
  const std::vector<ParityContour> contours = contours_of(path, move_to_count);
  if (contours.empty()) return false;
  for (std::size_t i = 0; i < contours.size(); ++i) {
    for (std::size_t j = i + 1; j < contours.size(); ++j) {
      if (contour_pair_relation(contours[i], contours[j]) != ContourPairRelation::kDisjoint) return false;
    }
  }
  return true;
}

// Returns at the first stage that settles the answer; the pair tallies then stay at zero, and
// `contour_count` does too unless the contours were collected.
VectorPathFillRuleDiagnostics build_fill_rule_diagnostics(const PathObject& path, std::uint64_t move_to_count) {
  VectorPathFillRuleDiagnostics d;
  d.analyzed = true;
  d.even_odd = path.even_odd_fill;
  d.filled = path.has_fill;
  d.stroked = path.has_stroke;
  d.subpath_count = move_to_count;
  d.command_count = path.commands.size();
  d.segment_kind = segment_kind_of(path.commands);
  d.paint_kind = paint_kind_of(path);
  if (!path.has_fill) {
    settle(d, "not-filled");
    return d;
  }
  if (move_to_count <= 1) {
    settle(d, "single-subpath");
    return d;
  }
  // Tested before any contour is collected, so the quadratic pair work stays bounded: 192 subpaths
  // are still analysed, 193 are not.
  if (move_to_count > kMaxDiagnosedContours) {
    d.blocker = d.topology = d.overlap_kind = d.overlap_class = "too-many-contours";
    d.required_operation = "needs-complexity-budget";
    return d;
  }
  std::vector<ParityContour> contours;
  if (!collect_closed_contours(path.commands, contours, !path.has_stroke)) {
    settle(d, "open-or-invalid-contour");
    return d;
  }
  d.contour_count = contours.size();
  // A successful collection yields one contour per move-to, so a difference means that the count
  // passed in does not belong to these commands.
  if (d.contour_count != move_to_count) {
    settle(d, "contour-count-mismatch");
    return d;
  }
  d.topology = topology_of(contours);
  // These two layouts name no obstacle by themselves, so the blocker becomes a generic text that
  // the class and the required operation repeat, while the topology keeps the layout.
  const bool unknown = d.topology == "single-outer-with-contained-holes" || d.topology == "disjoint-contours";
  d.blocker = unknown ? "unknown-fill-rule-blocker" : d.topology;
  // The order matters from here on: the kind reads the tallies, the class reads the blocker and
  // the tallies, and the operation reads the kind and the class.
  count_pairs(contours, d);
  d.overlap_kind = overlap_kind_of(d);
  d.overlap_class = overlap_class_of(d);
  d.required_operation = required_operation_of(d);
  return d;
}

}  // namespace morvent::conversion::common
