/*
 * Turns rules that overlap or nearly touch along one axis into single two-point stroked lines.
 * Each rule is read once into a RuleReading, pairs that merge are joined in a disjoint set, the
 * extent of each set is measured, and one new rule is built from its longest member. Dotted lines
 * bypass the merge unchanged, and rules with non-finite geometry are dropped and counted for the
 * log. The readings hold pointers into the input list, so that list has to stay in place until the
 * rebuilt rules exist.
 */
#include "pdf/paths/line_segment_merge.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <map>

#include "model/vel_logger.h"
#include "pdf/paths/cross_axis_window.h"
#include "pdf/paths/float_guards.h"
#include "pdf/paths/line_segment_lists.h"
#include "pdf/paths/line_segment_queries.h"
#include "utils/disjoint_set.h"

namespace morvent::base {
namespace {

using nimbel::common::Color;
using nimbel::common::LineSegmentType;
using nimbel::common::PathObject;
using nimbel::common::Point;
using nimbel::common::Rect;
using nimbel::common::ShapeType;

// Both slacks are strict limits on the thickness difference. Horizontal rules of 1.0 and 1.7 can
// merge, while 1.0 and 1.75 cannot; vertical rules of 1.0 and 1.75 still can.
constexpr float kHorizontalThicknessSlack = 0.75f;
constexpr float kVerticalThicknessSlack = 1.0f;

// What the merge reads of one rule, computed once per rule instead of once per pair.
struct RuleReading {
  // Not owned: points into the list the readings were made from.
  const PathObject* path = nullptr;
  float thickness = -1.0f;
  Color color;
  std::vector<Point> ends;
  bool dotted = false;
  bool usable = false;  // box and end points are finite numbers
};

RuleReading read_rule(const PathObject& path) {
  RuleReading reading;
  reading.path = &path;
  reading.thickness = LineSegmentQueries::get_line_width_for_line_segment(path);
  reading.color = LineSegmentQueries::get_line_color_for_line_segment(path);
  reading.ends = LineSegmentQueries::get_endpoints_for_line_segment(path);
  reading.dotted = path.shape_type == ShapeType::kDottedLine;
  // A rule without end points still counts as usable if its box is finite, because all_of is true
  // for an empty range; span_of deals with that case. The thickness is not checked here.
  reading.usable = is_finite_rect(path.bbox) &&
                   std::all_of(reading.ends.begin(), reading.ends.end(), is_finite_point);
  return reading;
}

bool same_paint(const PathObject& a, const PathObject& b) {
  return a.advanced_reason == b.advanced_reason && a.has_soft_mask == b.has_soft_mask &&
         a.blend_mode == b.blend_mode && a.line_cap == b.line_cap && a.line_join == b.line_join &&
         a.miter_limit == b.miter_limit;
}

bool readings_merge(const RuleReading& a, const RuleReading& b, float tolerance,
                    bool horizontal) {
  if (!same_paint(*a.path, *b.path)) return false;
  // A zero thickness never merges, not even with an identical rule, so such a rule stays in a set
  // of its own.
  if (a.thickness == 0.0f || b.thickness == 0.0f || !(a.color == b.color)) return false;
  const Rect& box_a = a.path->bbox;
  const Rect& box_b = b.path->bbox;
  // Only one of the two boxes is widened, so the tolerance counts once per gap. With tolerance 3,
  // a horizontal rule from 0 to 10 reaches one from 12 to 20, whose widened box starts at 9. The
  // cross axis is not widened, so the tolerance does not pull neighbouring parallel rules
  // together.
  Rect widened = box_b;
  if (horizontal) {
    widened.left -= tolerance;
    widened.right += tolerance;
  } else {
    widened.top -= tolerance;
    widened.bottom += tolerance;
  }
  if (!box_a.intersect(widened, 0.0f)) return false;
  // A rule lying inside the box of another is a duplicate whatever its thickness, so this comes
  // before the slack test.
  if (box_a.contain_rect(box_b) || box_b.contain_rect(box_a)) return true;
  const float slack = horizontal ? kHorizontalThicknessSlack : kVerticalThicknessSlack;
  return std::fabs(a.thickness - b.thickness) < slack;
}

// Representative to members (ascending), representatives ascending; dotted lines and unusable
// rules are not members of any set.
std::map<std::int32_t, std::vector<std::int32_t>> merge_sets(
    const std::vector<RuleReading>& readings, float tolerance, bool horizontal) {
  const auto n = static_cast<std::int32_t>(readings.size());
  std::vector<nimbel::common::Rect> boxes;
  std::vector<bool> members;
  boxes.reserve(readings.size());
  members.reserve(readings.size());
  // Excluded rules still get an entry, which keeps one index valid across readings, boxes, members
  // and the disjoint set.
  for (const RuleReading& reading : readings) {
    boxes.push_back(reading.path->bbox);
    members.push_back(!reading.dotted && reading.usable);
  }
  // Merging rules overlap across the axis, so only the window's candidates are tested. Within
  // one i the order of the joins does not change any representative, and a pair already in
  // one set needs no test: the sets come out as from testing every pair i < j in order.
  const CrossAxisWindow window(boxes, members, horizontal);
  // Joining is transitive. Overlapping horizontal rules of thickness 1.0, 1.5 and 2.0 end up in
  // one set through the middle one, although the outer two differ by 1.0 and would not merge
  // directly.
  utils::DisjointSet sets(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i) {
    if (!members[i]) continue;
    window.for_each_later_candidate(i, [&](std::int32_t j) {
      if (sets.find(i) != sets.find(j) &&
          readings_merge(readings[i], readings[j], tolerance, horizontal)) {
        sets.join(j, i);  // the earlier rule stays the representative
      }
    });
  }
  std::map<std::int32_t, std::vector<std::int32_t>> groups;
  for (std::int32_t i = 0; i < n; ++i) {
    if (members[i]) groups[static_cast<std::int32_t>(sets.find(i))].push_back(i);
  }
  return groups;
}

// Extent along the axis, the longest member and the highest layer of one set of rules.
struct SetSpan {
  // The inverted start values let the first end point set both bounds.
  float minimum = FLT_MAX;
  float maximum = -FLT_MAX;
  std::uint32_t layer_index = 0;
  // Points into the readings vector; stays null until a member has been measured.
  const RuleReading* reference = nullptr;
  bool mergeable = true;
};

SetSpan span_of(const std::vector<std::int32_t>& members,
                const std::vector<RuleReading>& readings, bool horizontal) {
  SetSpan span;
  float best_length = -FLT_MAX;
  for (const std::int32_t i : members) {
    const RuleReading& rule = readings[i];
    // The early return leaves the span half filled, so callers must check mergeable before they
    // use the other fields.
    if (rule.ends.size() < 2) {
      span.mergeable = false;
      return span;
    }
    span.layer_index = std::max(span.layer_index, rule.path->layer_index);
    // Both ends go through min and max because a stroke may be drawn in either direction.
    for (const Point& p : rule.ends) {
      const float along = horizontal ? p.x : p.y;
      span.minimum = std::min(span.minimum, along);
      span.maximum = std::max(span.maximum, along);
    }
    const float length = LineSegmentQueries::get_line_length_for_line_segment(*rule.path);
    // The strict comparison keeps the earliest of equally long rules. A dot has length -1, so it
    // becomes the reference only in a set without a measurable line.
    if (length > best_length) {
      best_length = length;
      span.reference = &rule;
    }
  }
  return span;
}

PathObject rebuilt_rule(const std::vector<std::int32_t>& members,
                        const std::vector<RuleReading>& readings, const SetSpan& span,
                        bool horizontal, LostSourceIds* lost, PathSourceLineageLedger* ledger) {
  const RuleReading& reference = *span.reference;
  PathObject rule;
  // The reference's properties are copied first so that the assignments below override them where
  // the merged rule differs.
  rule.copy_properties(*reference.path);
  for (const std::int32_t i : members) {
    PathProvenance::combine_source_provenance(rule, *readings[i].path, ledger, lost);
  }
  rule.shape_type = ShapeType::kLine;
  rule.layer_index = span.layer_index;
  rule.has_stroke = true;
  // The reference colour may have been a fill colour: a filled rectangle is rebuilt as a stroke.
  // One with box (0, 10)-(100, 12) becomes a line from (0, 11) to (100, 11) of width 2, with the
  // same box.
  rule.stroke_color = reference.color;
  rule.stroke_width = reference.thickness;
  const float half = rule.stroke_width * 0.5f;
  if (horizontal) {
    // Averaging levels out the slight tilt that the axis tolerance allows. Halving before adding
    // keeps the sum of two large finite coordinates from overflowing.
    const float y = reference.ends[0].y * 0.5f + reference.ends[1].y * 0.5f;
    rule.commands = {{ShapeType::kMoveTo, {{span.minimum, y}}},
                     {ShapeType::kLineTo, {{span.maximum, y}}}};
    rule.bbox = {span.minimum, y - half, span.maximum, y + half};
  } else {
    const float x = reference.ends[0].x * 0.5f + reference.ends[1].x * 0.5f;
    rule.commands = {{ShapeType::kMoveTo, {{x, span.minimum}}},
                     {ShapeType::kLineTo, {{x, span.maximum}}}};
    rule.bbox = {x - half, span.minimum, x + half, span.maximum};
  }
  return rule;
}

}  // namespace

bool needs_merge_line_segments(const PathObject& a, const PathObject& b, float tolerance,
                               bool horizontal) {
  // This pair test looks at neither the dotted nor the usable flag; the list merge applies those
  // beforehand.
  return readings_merge(read_rule(a), read_rule(b), tolerance, horizontal);
}

void remove_duplicate_line_segments_for_axis(const std::vector<PathObject>& lines,
                                             std::vector<PathObject>& out, float tolerance,
                                             LineSegmentType axis, LostSourceIds* lost_source_ids,
                                             PathSourceLineageLedger* ledger) {
  // Any axis other than kHorizontal is handled as vertical.
  const bool horizontal = axis == LineSegmentType::kHorizontal;
  std::vector<RuleReading> readings;
  readings.reserve(lines.size());
  std::vector<PathObject> result;
  std::size_t skipped = 0;
  for (const PathObject& line : lines) {
    readings.push_back(read_rule(line));
    if (readings.back().dotted) {
      result.push_back(line);
    } else if (!readings.back().usable) {
      ++skipped;
    }
  }
  for (const auto& [representative, members] : merge_sets(readings, tolerance, horizontal)) {
    const SetSpan span = span_of(members, readings, horizontal);
    // Lists from the axis filters do not get here, since those keep just dots and rules with two
    // end points. For other callers the members are passed on unmerged.
    if (!span.mergeable || span.reference == nullptr) {
      for (const std::int32_t i : members) result.push_back(lines[i]);
      continue;
    }
    PathObject rule =
        rebuilt_rule(members, readings, span, horizontal, lost_source_ids, ledger);
    // Finite members can still give a non-finite box, for instance when the stroke width is
    // infinite. The whole set is then dropped and counted once.
    if (!is_finite_rect(rule.bbox)) {
      ++skipped;
      continue;
    }
    result.push_back(std::move(rule));
  }
  if (skipped != 0) {
    log_format(kLogDebug, "Line-segment merge skipped rules with non-finite geometry. count={}",
               skipped);
  }
  for (PathObject& path : result) out.push_back(std::move(path));
}

std::vector<PathObject> LineSegmentMerge::remove_duplicate_line_segments(
    const std::vector<PathObject>& lines, float tolerance, LostSourceIds* lost_source_ids,
    PathSourceLineageLedger* ledger) {
  std::vector<PathObject> result;
  // The filtered list is a temporary that lives until the call returns, which is long enough for
  // the pointers in the readings. Dots are handled in this pass alone, so they never merge with
  // vertical rules.
  remove_duplicate_line_segments_for_axis(LineSegmentLists::get_horizontal_line_segments(lines, true),
                                          result, tolerance, LineSegmentType::kHorizontal,
                                          lost_source_ids, ledger);
  remove_duplicate_line_segments_for_axis(LineSegmentLists::get_vertical_line_segments(lines, true),
                                          result, tolerance, LineSegmentType::kVertical,
                                          lost_source_ids, ledger);
  return result;
}

std::vector<PathObject> LineSegmentMerge::merge_line_segments(const std::vector<PathObject>& paths,
                                                              float tolerance,
                                                              LostSourceIds* lost_source_ids,
                                                              PathSourceLineageLedger* ledger) {
  // Paths are not decomposed here. Rules without a positive thickness pass this filter but are
  // dropped by the axis filters that follow.
  return remove_duplicate_line_segments(LineSegmentLists::get_line_segments(paths, false, true),
                                        tolerance, lost_source_ids, ledger);
}

}  // namespace morvent::base
