/*
 * Finds the row boundaries of a borderless table and tells which row a height belongs to.
 * stream_row_bounds estimates a typical box height, clusters the boxes by vertical centre, merges
 * neighbouring clusters that look like lines of one row, and then places a boundary between each
 * remaining pair, on a ruled line where one fits. The join distances scale with the typical
 * height, so the result does not hinge on font size. Each bound is the lower edge of its row and
 * the last is the table height; row_of relies on their rising order.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/tables/stream_grid_types.h"

namespace veltable::detail {
namespace {

using nimbel::common::Rect;

// Boxes up to this many typical heights tall are normal text boxes.
constexpr float kNormalHeight = 1.5f;

struct CellY {
  float center_y = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
  float left = 0.0f;
  float right = 0.0f;
};

// A run of boxes taken as one row. The range of centres is kept apart from the outer edges,
// because distances are measured between centres while gaps and contact are judged by the edges.
struct Cluster {
  float top = 0.0f;
  float bottom = 0.0f;
  float min_center_y = 0.0f;
  float max_center_y = 0.0f;
  float left = 0.0f;
  float right = 0.0f;
  int32_t count = 0;

  void absorb(const Cluster& o) {
    top = std::min(top, o.top);
    bottom = std::max(bottom, o.bottom);
    min_center_y = std::min(min_center_y, o.min_center_y);
    max_center_y = std::max(max_center_y, o.max_center_y);
    left = std::min(left, o.left);
    right = std::max(right, o.right);
    count += o.count;
  }
};

CellY cell_y(const Rect& b) { return {(b.top + b.bottom) * 0.5f, b.top, b.bottom, b.left, b.right}; }

Cluster cluster_of(const CellY& c) { return {c.top, c.bottom, c.center_y, c.center_y, c.left, c.right, 1}; }

// At least 30 % of all: 10 x part >= 3 x all.
bool common_enough(std::size_t part, std::size_t all) { return 10 * part >= 3 * all; }

// Tall boxes are left out because they could bridge several rows. With a typical height of 10,
// boxes over 15 are ignored, unless fewer than 30 % of the boxes would remain; then all are used.
std::vector<CellY> clustered_cell_ys(const std::vector<Rect>& boxes, float typical) {
  std::vector<CellY> all;
  std::vector<CellY> normal;
  for (const Rect& b : boxes) {
    all.push_back(cell_y(b));
    if (b.height() <= kNormalHeight * typical) normal.push_back(all.back());
  }
  std::vector<CellY> used = common_enough(normal.size(), all.size()) ? normal : all;
  // row_clusters compares each box only with its predecessor and the last cluster, so it depends
  // on this order.
  std::stable_sort(used.begin(), used.end(), [](const CellY& a, const CellY& b) { return a.center_y < b.center_y; });
  return used;
}

// The rule must cross the width both boxes share. Boxes side by side share none, so no rule
// separates them here.
bool rule_between(const CellY& p, const CellY& c, const std::vector<FilteredHLine>& rules) {
  const float left = std::max(p.left, c.left);
  const float right = std::min(p.right, c.right);
  return p.center_y < c.center_y && left < right && rule_separates(rules, p.center_y, c.center_y, left, right);
}

std::vector<Cluster> row_clusters(const std::vector<CellY>& ys, const std::vector<FilteredHLine>& rules,
                                  float typical) {
  constexpr float kJoinShare = 0.55f;
  std::vector<Cluster> clusters;
  for (std::size_t i = 0; i < ys.size(); ++i) {
    const CellY& c = ys[i];
    // The distance runs from the last centre in the cluster, so clusters can chain: with a typical
    // height of 10 the limit is 5.5, and centres at 10, 15 and 20 form one row.
    if (i > 0 && !rule_between(ys[i - 1], c, rules) &&
        c.center_y - clusters.back().max_center_y <= kJoinShare * typical) {
      clusters.back().absorb(cluster_of(c));
    } else {
      clusters.push_back(cluster_of(c));
    }
  }
  return clusters;
}

bool mergeable(const Cluster& a, const Cluster& b, const std::vector<FilteredHLine>& rules, float typical,
               float width) {
  constexpr float kMergeDistance = 1.35f;
  constexpr float kNarrowShare = 0.75f;
  const float left = std::max(a.left, b.left);
  const float right = std::min(a.right, b.right);
  if (left < right && a.max_center_y < b.min_center_y &&
      rule_separates(rules, a.max_center_y, b.min_center_y, left, right)) {
    return false;
  }
  // At least one cluster must be narrower than 75 % of the table. Two lines that both fill the
  // width are taken as separate rows, however close they are.
  const bool narrow = a.right - a.left < kNarrowShare * width || b.right - b.left < kNarrowShare * width;
  // The edges may be at most 1 apart, and with a typical height of 10 the centres at most 13.5.
  return a.bottom + 1.0f >= b.top && narrow && b.min_center_y - a.max_center_y <= kMergeDistance * typical;
}

std::vector<Cluster> merged_clusters(const std::vector<Cluster>& clusters, const std::vector<FilteredHLine>& rules,
                                     float typical, float width) {
  std::vector<Cluster> result;
  for (std::size_t i = 0; i < clusters.size(); ++i) {
    // Compares the original neighbours, not the grown result, so several lines can merge in a
    // chain and each pair is judged by its own width.
    if (i > 0 && mergeable(clusters[i - 1], clusters[i], rules, typical, width)) {
      result.back().absorb(clusters[i]);
    } else {
      result.push_back(clusters[i]);
    }
  }
  return result;
}

// Tall boxes are ignored, since they may rightly span rows. A line within 1 of a box's edge does
// not count as crossing it.
bool crosses_any(const std::vector<Rect>& boxes, float y, float typical) {
  return std::any_of(boxes.begin(), boxes.end(), [&](const Rect& b) {
    return b.height() <= kNormalHeight * typical && b.top + 1.0f < y && y < b.bottom - 1.0f;
  });
}

// The rule nearest the middle of the gap between two rows, when one separates them.
bool nearest_rule(const Cluster& prev, const Cluster& cur, const std::vector<FilteredHLine>& rules, float& y) {
  const float left = std::max(prev.left, cur.left);
  const float right = std::min(prev.right, cur.right);
  // Rows that touch or overlap vertically leave no gap for a rule, and rows without common width
  // cannot be divided by one.
  if (!(prev.bottom < cur.top) || !(left < right)) return false;
  const float middle = (prev.bottom + cur.top) * 0.5f;
  // The same measure as in rule_separates: for a shared width of 100 the rule must cover more than
  // 25 of it.
  const float needed = std::max(2.0f, 0.25f * (right - left));
  float best = std::numeric_limits<float>::max();
  bool found = false;
  for (const FilteredHLine& l : rules) {
    if (!(prev.bottom < l.y && l.y < cur.top)) continue;
    if (!(std::min(l.right, right) - std::max(l.left, left) > needed)) continue;
    if (std::fabs(l.y - middle) < best) {
      best = std::fabs(l.y - middle);
      y = l.y;
      found = true;
    }
  }
  return found && y > 0.0f;
}

float boundary_between(const Cluster& prev, const Cluster& cur, const std::vector<FilteredHLine>& rules,
                       const std::vector<Rect>& boxes, float typical) {
  float b = 0.0f;
  if (!nearest_rule(prev, cur, rules, b)) {
    // Used when no rule fits. Rows ending at 20 and starting at 30 are split at 25; if they
    // overlap, the split falls midway between their nearest centres.
    b = prev.bottom < cur.top ? (prev.bottom + cur.top) * 0.5f : (prev.max_center_y + cur.min_center_y) * 0.5f;
  }
  if (!crosses_any(boxes, b, typical)) return b;
  float chosen = b;
  float best = std::numeric_limits<float>::max();
  // The boundary would cut through normal text, so try just below the upper row and just above the
  // lower one. A candidate must lie between the rows' centres and cut no text; if neither does,
  // the first choice stays.
  for (const float candidate : {prev.bottom + 1.0f, cur.top - 1.0f}) {
    if (!(prev.max_center_y < candidate && candidate < cur.min_center_y) || crosses_any(boxes, candidate, typical)) {
      continue;
    }
    if (std::fabs(candidate - b) < best) {
      best = std::fabs(candidate - b);
      chosen = candidate;
    }
  }
  return chosen;
}

}  // namespace

// Takes a copy because nth_element reorders it. With an even count the upper middle value is
// returned: 12 for 8, 10, 12, 14.
float upper_median(std::vector<float> values) {
  if (values.empty()) return 0.0f;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

// The median is taken twice so that tall boxes do not raise it: heights 10, 10, 11 and 40 give 11
// first, then 10 once the 40, above 16.5, is left out.
float typical_height(const std::vector<Rect>& boxes) {
  std::vector<float> heights;
  for (const Rect& b : boxes) heights.push_back(b.height());
  float typical = upper_median(heights);
  std::vector<float> normal;
  for (const float h : heights) {
    if (h <= kNormalHeight * typical) normal.push_back(h);
  }
  if (common_enough(normal.size(), heights.size())) typical = upper_median(normal);
  // Never below 1, even for an empty list, so that the distances derived from it do not shrink to
  // nothing.
  return std::max(1.0f, typical);
}

std::vector<int32_t> stream_row_bounds(const std::vector<Rect>& boxes, const std::vector<FilteredHLine>& rules,
                                       float width, float height) {
  const float typical = typical_height(boxes);
  const std::vector<Cluster> clusters =
      merged_clusters(row_clusters(clustered_cell_ys(boxes, typical), rules, typical), rules, typical, width);
  std::vector<int32_t> bounds;
  for (std::size_t i = 1; i < clusters.size(); ++i) {
    bounds.push_back(static_cast<int32_t>(boundary_between(clusters[i - 1], clusters[i], rules, boxes, typical)));
  }
  // With one cluster or none this is the only bound, so the table has a single row and row_of has
  // an entry to return.
  bounds.push_back(static_cast<int32_t>(height));
  // Keeps the bounds from falling, which row_of needs for its search. Equal neighbours are
  // possible and leave a row without height.
  for (std::size_t i = 1; i < bounds.size(); ++i) bounds[i] = std::max(bounds[i], bounds[i - 1]);
  return bounds;
}

// A height on a bound belongs to the row above it, and anything past the last bound to the last
// row: with {50, 100}, 50 gives row 0, 51 and 130 give row 1.
std::size_t row_of(const std::vector<int32_t>& row_bounds, float y) {
  for (std::size_t i = 0; i < row_bounds.size(); ++i) {
    if (static_cast<float>(row_bounds[i]) >= y) return i;
  }
  return row_bounds.size() - 1;
}

}  // namespace veltable::detail
