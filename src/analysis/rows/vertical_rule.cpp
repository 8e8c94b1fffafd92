/*
 * Reads a vertical rule out of a path and tests where it stands against glyph boxes. The box tests
 * need only the rule, so one reading can serve many glyphs.
 */
#include "analysis/rows/vertical_rule.h"

#include <algorithm>
#include <vector>

#include "pdf/paths/line_segment_queries.h"

namespace morvent::utils {
namespace {

float centre_y(const nimbel::common::Rect& box) { return (box.top + box.bottom) * 0.5f; }

// Both ends count as reached; this relies on top not exceeding bottom, which the reader ensures.
bool rule_reaches(const VerticalRule& rule, float y) { return y >= rule.top && y <= rule.bottom; }

}  // namespace

std::optional<VerticalRule> read_vertical_rule(const nimbel::common::PathObject& path) {
  if (base::LineSegmentQueries::get_line_segment_type(path) !=
      nimbel::common::LineSegmentType::kVertical) {
    return std::nullopt;
  }
  const std::vector<nimbel::common::Point> ends =
      base::LineSegmentQueries::get_endpoints_for_line_segment(path);
  if (ends.size() < 2) return std::nullopt;
  VerticalRule rule;
  // Averaging handles a slight lean: ends at x 100 and 101 give 100.5.
  rule.x = (ends[0].x + ends[1].x) * 0.5f;
  // A negative stroke width counts as 0.
  rule.half_width = std::max(path.stroke_width, 0.0f) * 0.5f;
  // The endpoints may come in either direction.
  rule.top = std::min(ends[0].y, ends[1].y);
  rule.bottom = std::max(ends[0].y, ends[1].y);
  return rule;
}

bool rule_stands_between(const VerticalRule& rule, const nimbel::common::Char& left,
                         const nimbel::common::Char& right) {
  // With x 50 and half width 1, the left box must end before 49 and the right one start after 51.
  return left.box.right < rule.x - rule.half_width && right.box.left > rule.x + rule.half_width &&
         rule_reaches(rule, centre_y(left.box)) && rule_reaches(rule, centre_y(right.box));
}

bool rule_band_overlaps(const VerticalRule& rule, const nimbel::common::Rect& box) {
  return box.left < rule.x + rule.half_width && box.right > rule.x - rule.half_width &&
         rule_reaches(rule, centre_y(box));
}

bool vertical_path_separates(const nimbel::common::Char& left, const nimbel::common::Char& right,
                             const nimbel::common::PathObject& path) {
  // These checks need no path data, so they come before the path is read.
  if (!left.box.valid() || !right.box.valid() || !(left.box.right < right.box.left)) return false;
  const std::optional<VerticalRule> rule = read_vertical_rule(path);
  if (!rule) return false;
  return rule_stands_between(*rule, left, right);
}

}  // namespace morvent::utils
