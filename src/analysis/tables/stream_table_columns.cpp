/*
 * Works out the column boundaries of a borderless table from boxes that row bounds already assign
 * to rows. merged_row_boxes joins close neighbours within a row; stream_col_bounds takes that
 * joined list, picks the boxes that do not straddle several boxes of another row, groups them into
 * columns by horizontal overlap, drops middle columns seen only in the header, and puts one
 * boundary in each remaining gap. Both steps must get the same row bounds, and these must not be
 * empty, because row_of turns a height into an index that is used unchecked.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/tables/stream_grid_types.h"

namespace veltable::detail {
namespace {

using nimbel::common::Rect;

// Two valid boxes must share some width, so 10..50 and 50..90 do not overlap. With an invalid box
// on either side, touching edges are enough.
bool overlap_x(const Rect& a, const Rect& b) {
  if (a.valid() && b.valid()) return a.left < b.right && b.left < a.right;
  return a.left <= b.right && b.left <= a.right;
}

// A box lines up with at most one box in every other row.
std::vector<bool> anchors_of(const std::vector<Rect>& merged, const std::vector<int32_t>& row_bounds) {
  // The bottom of a joined box is the largest bottom among its parts, so this lookup gives the
  // same row merged_row_boxes used.
  std::vector<std::size_t> rows;
  for (const Rect& b : merged) rows.push_back(row_of(row_bounds, b.bottom));
  std::vector<bool> anchors(merged.size(), true);
  std::vector<int> per_row(row_bounds.size(), 0);
  for (std::size_t i = 0; i < merged.size(); ++i) {
    std::fill(per_row.begin(), per_row.end(), 0);
    for (std::size_t j = 0; j < merged.size(); ++j) {
      // A second hit in one row means the box straddles two columns there. A heading at 10..200
      // above boxes at 10..80 and 120..200 is no anchor, while both lower boxes meet only the
      // heading and stay anchors.
      if (rows[j] != rows[i] && overlap_x(merged[i], merged[j]) && ++per_row[rows[j]] > 1) {
        anchors[i] = false;
        break;
      }
    }
  }
  return anchors;
}

// Connected sets of anchors by horizontal overlap, each as its union box, sorted by right.
std::vector<Rect> anchor_columns(const std::vector<Rect>& merged, const std::vector<bool>& anchors) {
  std::vector<bool> used(merged.size(), false);
  std::vector<Rect> columns;
  for (std::size_t start = 0; start < merged.size(); ++start) {
    if (!anchors[start] || used[start]) continue;
    std::vector<std::size_t> open{start};
    used[start] = true;
    Rect column;
    // Overlap is followed transitively: a box joins the column through any member, even if it
    // misses the starting box. Marking boxes as used when they are pushed keeps each from being
    // queued twice.
    while (!open.empty()) {
      const std::size_t i = open.back();
      open.pop_back();
      column.union_rect(merged[i], false);
      for (std::size_t j = 0; j < merged.size(); ++j) {
        if (anchors[j] && !used[j] && overlap_x(merged[i], merged[j])) {
          used[j] = true;
          open.push_back(j);
        }
      }
    }
    columns.push_back(column);
  }
  std::stable_sort(columns.begin(), columns.end(), [](const Rect& a, const Rect& b) { return a.right < b.right; });
  return columns;
}

bool vertical_rule_inside(const std::vector<FilteredVLine>& rules, float left, float right) {
  return std::any_of(rules.begin(), rules.end(), [&](const FilteredVLine& l) { return left < l.x && l.x < right; });
}

// Middle columns that hold only header boxes between two body columns, with open gaps.
std::vector<Rect> without_header_only_columns(const std::vector<Rect>& columns, const std::vector<Rect>& merged,
                                              const std::vector<int32_t>& row_bounds, const StreamRules& rules) {
  const std::size_t n_rows = row_bounds.size();
  // A middle column needs a neighbour on both sides and at least one body row below the header.
  if (columns.size() < 3 || n_rows < 3) return columns;
  const auto rows = static_cast<double>(n_rows);
  // With 12 rows, the first ceil(1.8) = 2 count as header, and both neighbours must be filled
  // together in at least ceil(3.6) = 4 body rows.
  const auto header_rows = static_cast<std::size_t>(std::max(1.0, std::ceil(0.15 * rows)));
  const auto need = static_cast<std::size_t>(std::max(2.0, std::ceil(0.3 * rows)));
  std::vector<std::vector<bool>> filled(columns.size(), std::vector<bool>(n_rows, false));
  for (std::size_t c = 0; c < columns.size(); ++c) {
    for (const Rect& b : merged) {
      // All joined boxes count here, not just anchors, so a wide box fills each column it
      // overlaps. The row comes from the box's vertical centre.
      if (overlap_x(columns[c], b)) filled[c][row_of(row_bounds, (b.top + b.bottom) * 0.5f)] = true;
    }
  }
  const auto count = [&](std::size_t c, std::size_t from, std::size_t to) {
    return static_cast<std::size_t>(std::count(filled[c].begin() + static_cast<std::ptrdiff_t>(from),
                                               filled[c].begin() + static_cast<std::ptrdiff_t>(to), true));
  };
  std::vector<Rect> kept{columns.front()};
  for (std::size_t c = 1; c + 1 < columns.size(); ++c) {
    std::size_t both = 0;
    // Neighbours are taken from the full column list, not from `kept`, so dropping one column does
    // not change how the next is judged.
    for (std::size_t r = header_rows; r < n_rows; ++r) both += filled[c - 1][r] && filled[c + 1][r] ? 1 : 0;
    const Rect& left = columns[c - 1];
    const Rect& right = columns[c + 1];
    const bool header_only = count(c, 0, header_rows) > 0 && count(c, header_rows, n_rows) == 0;
    // A vertical rule in either gap is taken as a sign of a real column and keeps it.
    const bool gaps = left.right < columns[c].left && right.left > columns[c].right &&
                      !vertical_rule_inside(rules.vertical, left.right, columns[c].left) &&
                      !vertical_rule_inside(rules.vertical, columns[c].right, right.left);
    if (!(header_only && both >= need && gaps)) kept.push_back(columns[c]);
  }
  kept.push_back(columns.back());
  return kept;
}

// The kept vertical rule strictly between two columns nearest their midpoint, else the midpoint.
float column_boundary(const Rect& left, const Rect& right, const std::vector<FilteredVLine>& rules) {
  // For columns ending at 100 and starting at 120 the midpoint is 110; of rules at 104 and 112,
  // the one at 112 wins with distance 2 against 6.
  const float middle = (left.right + right.left) * 0.5f;
  float best = std::numeric_limits<float>::max();
  float x = 0.0f;
  for (const FilteredVLine& l : rules) {
    if (left.right < l.x && l.x < right.left && std::fabs(l.x - middle) < best) {
      best = std::fabs(l.x - middle);
      x = l.x;
    }
  }
  // Zero stands for no rule found, so only a rule at a positive x can replace the midpoint.
  return x > 0.0f ? x : middle;
}

}  // namespace

std::vector<Rect> merged_row_boxes(const std::vector<Rect>& boxes, const std::vector<int32_t>& row_bounds) {
  constexpr float kJoinGap = 4.0f;
  std::vector<std::vector<Rect>> rows(row_bounds.size());
  for (const Rect& b : boxes) rows[row_of(row_bounds, b.bottom)].push_back(b);
  std::vector<Rect> merged;
  for (auto& row : rows) {
    std::stable_sort(row.begin(), row.end(), [](const Rect& a, const Rect& b) { return a.left < b.left; });
    for (std::size_t i = 0; i < row.size(); ++i) {
      // The first box of a row is always pushed, so merged.back() belongs to the same row here.
      // After a box ending at 50, one starting at 54 is joined and one starting at 55 is not.
      if (i > 0 && row[i].left <= merged.back().right + kJoinGap) {
        Rect& current = merged.back();
        current = {std::min(current.left, row[i].left), std::min(current.top, row[i].top),
                   std::max(current.right, row[i].right), std::max(current.bottom, row[i].bottom)};
      } else {
        merged.push_back(row[i]);
      }
    }
  }
  return merged;
}

std::vector<int32_t> stream_col_bounds(const std::vector<Rect>& merged, const std::vector<int32_t>& row_bounds,
                                       const StreamRules& rules, float width) {
  const std::vector<Rect> columns = without_header_only_columns(
      anchor_columns(merged, anchors_of(merged, row_bounds)), merged, row_bounds, rules);
  // Without anchors there are no columns, and the empty result tells the caller so.
  if (columns.empty()) return {};
  std::vector<int32_t> bounds{static_cast<int32_t>(columns.front().right)};
  for (std::size_t k = 1; k < columns.size(); ++k) {
    // The last entry is provisional until the next column is known. Columns 0..40 and 60..100 in a
    // width of 110 give {40}, then {50, 100}, and finally {50, 110}.
    bounds.back() = static_cast<int32_t>(column_boundary(columns[k - 1], columns[k], rules.vertical));
    bounds.push_back(static_cast<int32_t>(columns[k].right));
  }
  bounds.back() = static_cast<int32_t>(width);
  return bounds;
}

}  // namespace veltable::detail
