/*
 * Reduces the lines found in a table to those that may divide its rows or columns.
 * filter_stream_rules puts the ends of each line in order, drops short lines and those that run
 * along text, and merges near duplicates, which leaves both lists sorted by position.
 * rule_separates is then asked whether a horizontal rule lies between two heights.
 */
#include <algorithm>

#include "analysis/tables/stream_grid_types.h"

namespace veltable::detail {
namespace {

using nimbel::common::Line;
using nimbel::common::Rect;

// A rule covering this share of its length along a box it runs through underlines or strikes it.
constexpr float kTextDecorationShare = 0.7f;
// Rules closer than this across their direction are one rule.
constexpr float kSameRuleDistance = 3.0f;

// The share is measured on the rule, not on the box: a rule at 0..100 with a box at 10..90 is
// covered by 80 % and dropped, while a long rule under one short word stays.
bool decorates_horizontally(const FilteredHLine& l, const std::vector<Rect>& boxes) {
  return std::any_of(boxes.begin(), boxes.end(), [&](const Rect& b) {
    return b.top - 1.0f <= l.y && l.y <= b.bottom + 1.0f &&
           (std::min(b.right, l.right) - std::max(b.left, l.left)) / (l.right - l.left) >= kTextDecorationShare;
  });
}

bool decorates_vertically(const FilteredVLine& l, const std::vector<Rect>& boxes) {
  return std::any_of(boxes.begin(), boxes.end(), [&](const Rect& b) {
    return b.left - 1.0f <= l.x && l.x <= b.right + 1.0f &&
           (std::min(b.bottom, l.bottom) - std::max(b.top, l.top)) / (l.bottom - l.top) >= kTextDecorationShare;
  });
}

// Sorted by position; of rules closer than kSameRuleDistance the longer stays.
template <typename Rule, typename Position, typename Length>
std::vector<Rule> merged_rules(std::vector<Rule> rules, Position position, Length length) {
  std::stable_sort(rules.begin(), rules.end(),
                   [&](const Rule& a, const Rule& b) { return position(a) < position(b); });
  std::vector<Rule> kept;
  for (const Rule& rule : rules) {
    // The distance is taken to the rule kept last, which may have been replaced. For 10, 12 and
    // 14, if 10 is longer than 12 it stays and 14 is a rule of its own; if 12 replaces it, 14 is
    // only 2 away and competes with 12.
    if (!kept.empty() && position(rule) - position(kept.back()) < kSameRuleDistance) {
      if (length(rule) > length(kept.back())) kept.back() = rule;
    } else {
      kept.push_back(rule);
    }
  }
  return kept;
}

}  // namespace

StreamRules filter_stream_rules(const std::vector<Line>& horizontal, const std::vector<Line>& vertical,
                                const std::vector<Rect>& boxes, float width, float height) {
  constexpr float kMinRuleLength = 20.0f;
  // A table 400 wide asks for horizontal rules of at least 160; one 40 wide falls back to the
  // minimum of 20.
  const float min_h = std::max(kMinRuleLength, 0.4f * width);
  const float min_v = std::max(kMinRuleLength, 0.5f * height);
  std::vector<FilteredHLine> hs;
  for (const Line& l : horizontal) {
    const FilteredHLine h{l.y1, std::min(l.x1, l.x2), std::max(l.x1, l.x2)};
    // The length test must come first, because the decoration test divides by the length.
    if (h.right - h.left >= min_h && !decorates_horizontally(h, boxes)) hs.push_back(h);
  }
  std::vector<FilteredVLine> vs;
  for (const Line& l : vertical) {
    const FilteredVLine v{l.x1, std::min(l.y1, l.y2), std::max(l.y1, l.y2)};
    if (v.bottom - v.top >= min_v && !decorates_vertically(v, boxes)) vs.push_back(v);
  }
  return {merged_rules(
              std::move(hs), [](const FilteredHLine& l) { return l.y; },
              [](const FilteredHLine& l) { return l.right - l.left; }),
          merged_rules(
              std::move(vs), [](const FilteredVLine& l) { return l.x; },
              [](const FilteredVLine& l) { return l.bottom - l.top; })};
}

// Both heights are exclusive, and each rule is judged alone, so short pieces at one height do not
// add up. For a shared width of 40 a rule must cover more than 10 of it, for 4 more than 2.
bool rule_separates(const std::vector<FilteredHLine>& rules, float y0, float y1, float left, float right) {
  const float needed = std::max(2.0f, 0.25f * (right - left));
  return std::any_of(rules.begin(), rules.end(), [&](const FilteredHLine& l) {
    return y0 < l.y && l.y < y1 && std::min(l.right, right) - std::max(l.left, left) > needed;
  });
}

}  // namespace veltable::detail
