// Shared steps of the row and column splits.
#include "analysis/tables/grid_cuts.h"

#include <algorithm>
#include <cmath>

#include "analysis/tables/source_glyphs.h"
#include "analysis/tables/table_top.h"

namespace morvent::core {
namespace {

using nimbel::common::Point;
using nimbel::common::Rect;
using nimbel::common::TableObject;

// New lines closer than this (points) to a cell edge do not cut it.
constexpr float kCutMargin = 3.0f;
// A new line cuts a cell when it runs along at least this share of the cell.
constexpr float kCutCoverage = 0.8f;
// Slack (points) of rule positions and extents, and the distance at which rules count once.
constexpr float kRuleSlack = 2.0f;

// 1-based index of the first boundary after `edge` (within 1 point), the last band when none.
int32_t first_band(const std::vector<float>& boundaries, float edge, bool start) {
  for (std::size_t i = 1; i < boundaries.size(); ++i) {
    // A start edge must lie more than 1 point before a boundary and an end edge may pass it by 1
    // point, so a shared edge goes to the right side. With boundaries 0, 20, 40, the edge 20 gives
    // band 2 as a start and band 1 as an end.
    if (start ? edge < boundaries[i] - 1.0f : edge <= boundaries[i] + 1.0f) return static_cast<int32_t>(i);
  }
  return static_cast<int32_t>(boundaries.size() - 1);
}

}  // namespace

float median_row_height(const TableObject& table, float fallback) {
  std::vector<int32_t> heights;
  std::copy_if(table.height_of_rows.begin(), table.height_of_rows.end(), std::back_inserter(heights),
               [](int32_t h) { return h > 0; });
  if (heights.empty()) return fallback;
  std::sort(heights.begin(), heights.end());
  // An even count takes the upper of the two middle values: heights 10, 0, 30, 20, 40 leave 10,
  // 20, 30, 40 and give 30.
  return static_cast<float>(heights[heights.size() / 2]);
}

std::vector<int32_t> extents_between(const std::vector<float>& boundaries) {
  std::vector<int32_t> extents;
  for (std::size_t i = 1; i < boundaries.size(); ++i) {
    // Each extent is rounded on its own, so the sum can differ from the whole distance: 0, 10.4,
    // 20.8 gives 10 and 10.
    extents.push_back(std::max(1, round_half_away(boundaries[i] - boundaries[i - 1])));
  }
  return extents;
}

std::vector<float> with_lines(std::vector<float> boundaries, const std::vector<GridRule>& added) {
  // Equal positions are not removed here; extents_between gives the empty band between two of them
  // an extent of 1.
  for (const GridRule& rule : added) boundaries.push_back(rule.at);
  std::sort(boundaries.begin(), boundaries.end());
  return boundaries;
}

bool near_any(const std::vector<float>& values, float v, float distance) {
  return std::any_of(values.begin(), values.end(), [&](float w) { return std::fabs(w - v) <= distance; });
}

bool near_any(const std::vector<GridRule>& rules, float v, float distance) {
  return std::any_of(rules.begin(), rules.end(), [&](const GridRule& rule) { return std::fabs(rule.at - v) <= distance; });
}

int count_crossing_rules(const TableObject& table, const std::vector<nimbel::common::PathObject>& lines, float at,
                         bool vertical) {
  const Rect& r = table.rect;
  std::vector<float> counted;
  for (const nimbel::common::PathObject& path : lines) {
    Point a;
    Point b;
    float tolerance = 0.0f;
    if (!line_endpoints(path, &a, &b, &tolerance)) continue;
    // Horizontal rules are mirrored into vertical ones, so the tests below are written once for
    // both directions.
    if (!vertical) {
      std::swap(a.x, a.y);
      std::swap(b.x, b.y);
    }
    // Now the rule runs along y; its position is x and `at` is a y value.
    const float low = vertical ? r.left : r.top;
    const float high = vertical ? r.right : r.bottom;
    const float position = (a.x + b.x) * 0.5f;
    // Ends further apart across the rule than its tolerance mean that it is slanted or runs the
    // other way. Rules outside the table's own span are left out too.
    if (std::fabs(a.x - b.x) > tolerance || position < low - kRuleSlack || position > high + kRuleSlack) continue;
    if (at < std::min(a.y, b.y) - kRuleSlack || at > std::max(a.y, b.y) + kRuleSlack) continue;
    // Each position is compared with the first one kept for a rule, not with its latest neighbour.
    // Positions 100, 101.5 and 103 count as two: 101.5 falls to 100, but 103 is 3 away from it.
    if (!near_any(counted, position, kRuleSlack)) counted.push_back(position);
  }
  return static_cast<int>(counted.size());
}

std::vector<Rect> visible_glyph_boxes(const std::vector<nimbel::common::TextSpan>& spans) {
  std::vector<Rect> boxes;
  for (const nimbel::common::TextSpan& span : spans) {
    for (const nimbel::common::Char& c : span.chars) {
      if (c.box.valid() && !is_space_code_point(c.code_point)) boxes.push_back(c.box);
    }
  }
  return boxes;
}

void cut_cells(TableObject& table, const std::vector<GridRule>& added, const std::vector<float>& boundaries,
               bool rows) {
  std::vector<std::pair<nimbel::common::CellPosition, Rect>> cells;
  for (const auto& [position, box] : table.table_cells) {
    const float low = rows ? box.top : box.left;
    const float high = rows ? box.bottom : box.right;
    const float along_low = rows ? box.left : box.top;
    const float along_high = rows ? box.right : box.bottom;
    // The cell's own edges come first, so a cell that no line cuts still passes through the loop
    // below as one piece and is renumbered against the new boundaries.
    std::vector<float> edges{low, high};
    for (const GridRule& rule : added) {
      // The shared length is negative when the rule lies wholly beside the cell.
      const float run = std::min(rule.to, along_high) - std::max(rule.from, along_low);
      // For a cell from 50 to 150, a rule from 60 to 200 shares 90 of its 100 points and cuts it;
      // a rule from 50 to 120 shares 70 and does not.
      const bool across = run >= kCutCoverage * (along_high - along_low);
      if (across && rule.at > low + kCutMargin && rule.at < high - kCutMargin) edges.push_back(rule.at);
    }
    std::sort(edges.begin(), edges.end());
    for (std::size_t i = 1; i < edges.size(); ++i) {
      nimbel::common::CellPosition piece_position = position;
      Rect piece = box;
      // The boundaries must already contain the new lines, as with_lines returns them. Without
      // them, neighbouring pieces would get the same band number.
      const int32_t first = first_band(boundaries, edges[i - 1], true);
      const int32_t last = first_band(boundaries, edges[i], false);
      if (rows) {
        piece.top = edges[i - 1];
        piece.bottom = edges[i];
        piece_position.start_row = first;
        piece_position.end_row = last;
      } else {
        piece.left = edges[i - 1];
        piece.right = edges[i];
        piece_position.start_col = first;
        piece_position.end_col = last;
      }
      cells.emplace_back(piece_position, piece);
    }
  }
  std::stable_sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) {
    return a.first.start_row != b.first.start_row ? a.first.start_row < b.first.start_row
                                                  : a.first.start_col < b.first.start_col;
  });
  // Only table_cells is replaced. Cell indexes taken before the call no longer hold, because
  // pieces were added and the order may have changed.
  table.table_cells = std::move(cells);
}

}  // namespace morvent::core
