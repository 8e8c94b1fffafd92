// Rows and columns of a rules-route grid refined at the page's ruling lines.
#include "analysis/tables/table_grid_split.h"

#include <algorithm>
#include <cmath>

#include "analysis/tables/grid_cuts.h"
#include "analysis/tables/source_glyphs.h"
#include "analysis/tables/table_limits.h"
#include "analysis/tables/table_top.h"

namespace morvent::core {
namespace {

using nimbel::common::PathObject;
using nimbel::common::Point;
using nimbel::common::Rect;
using nimbel::common::TableObject;
using nimbel::common::TextSpan;

// Median row height assumed without any row height.
constexpr float kDefaultRowHeight = 10.0f;
// New lines stay this far (points) inside the table and apart from each other.
constexpr float kInnerMargin = 3.0f;
constexpr float kDistinctLine = 2.0f;
// A row rule covers this share of the table width.
constexpr float kRowRuleCoverage = 0.85f;
// Column rules are looked for in the table grown by this much (points).
constexpr float kColumnSearchMargin = 20.0f;

float overlap(float a0, float a1, float b0, float b1) { return std::max(0.0f, std::min(a1, b1) - std::max(a0, b0)); }

float rule_tolerance(const PathObject& path) {
  Point a;
  Point b;
  float tolerance = 1.0f;
  line_endpoints(path, &a, &b, &tolerance);
  return tolerance;
}

// Every cell is one row high and the cells cover each grid slot once.
bool tiles_in_single_rows(const TableObject& t) {
  if (!has_bounded_grid(t)) return false;
  std::vector<bool> taken(static_cast<std::size_t>(t.rows) * static_cast<std::size_t>(t.cols), false);
  for (const auto& [p, box] : t.table_cells) {
    if (!box.valid() || p.start_row < 1 || p.start_row != p.end_row || p.end_row > t.rows || p.start_col < 1 ||
        p.start_col > p.end_col || p.end_col > t.cols) {
      return false;
    }
    for (int c = p.start_col - 1; c < p.end_col; ++c) {
      const std::size_t slot = static_cast<std::size_t>(p.start_row - 1) * static_cast<std::size_t>(t.cols) + c;
      if (taken[slot]) return false;
      taken[slot] = true;
    }
  }
  return std::all_of(taken.begin(), taken.end(), [](bool b) { return b; });
}

bool has_spanning_cell(const TableObject& t) {
  return std::any_of(t.table_cells.begin(), t.table_cells.end(),
                     [](const auto& cell) { return cell.first.start_col != cell.first.end_col; });
}

bool strictly_increasing(const std::vector<float>& values) {
  return std::adjacent_find(values.begin(), values.end(), [](float a, float b) { return !(a < b); }) == values.end();
}

// Index k of the first boundary above v, when v lies inside the boundaries (0 otherwise).
std::size_t band_after(const std::vector<float>& boundaries, float v) {
  const auto it = std::upper_bound(boundaries.begin(), boundaries.end(), v);
  return it == boundaries.end() ? 0 : static_cast<std::size_t>(it - boundaries.begin());
}

// Glyphs of the row between `upper` and `lower` lie more than `tolerance` above and below y.
bool text_on_both_sides_of_row_line(const std::vector<Rect>& glyphs, const Rect& table, float upper, float lower,
                                    float y, float tolerance) {
  bool above = false;
  bool below = false;
  for (const Rect& glyph : glyphs) {
    const Point c = box_centre(glyph);
    if (c.x < table.left || c.x > table.right || !(c.y > upper && c.y < lower)) continue;
    above = above || c.y < y - tolerance;
    below = below || c.y > y + tolerance;
  }
  return above && below;
}

// Rows (by their boundaries) holding glyphs of the column left and right of x; both counts
// must reach min(rows, 2).
bool text_on_both_sides_of_column_line(const std::vector<Rect>& glyphs, const TableObject& table, float left,
                                       float right, float x, float tolerance) {
  const std::vector<float> rows = get_absolute_row_boundaries(table);
  if (rows.size() < 2) return false;
  std::vector<char> left_rows(rows.size() - 1, 0);
  std::vector<char> right_rows(rows.size() - 1, 0);
  for (const Rect& glyph : glyphs) {
    const Point c = box_centre(glyph);
    if (c.y < table.rect.top || c.y > table.rect.bottom || !(c.x > left && c.x < right)) continue;
    const auto it = std::lower_bound(rows.begin() + 1, rows.end(), c.y);
    const std::size_t row = it == rows.end() ? rows.size() - 2 : static_cast<std::size_t>(it - rows.begin()) - 1;
    if (c.x < x - tolerance) left_rows[row] = 1;
    if (c.x > x + tolerance) right_rows[row] = 1;
  }
  const long needed = std::min<long>(table.rows, 2);
  return std::count(left_rows.begin(), left_rows.end(), 1) >= needed &&
         std::count(right_rows.begin(), right_rows.end(), 1) >= needed;
}

struct RowRuleLimits {
  float min_gap;
  float near;
  float edge;
  bool spanning;
};

bool is_row_rule(const TableObject& t, const std::vector<float>& rows, const RowRuleLimits& limits,
                 const PathObject& path, const std::vector<PathObject>& lines, const std::vector<Rect>& glyphs,
                 GridRule* rule) {
  const Rect& r = t.rect;
  float y = 0.0f;
  float x_min = 0.0f;
  float x_max = 0.0f;
  if (!get_horizontal_line_range(path, &y, &x_min, &x_max)) return false;
  if (!(y > r.top + kInnerMargin && y < r.bottom - kInnerMargin) || near_any(rows, y, limits.near)) return false;
  if (overlap(r.left, r.right, x_min, x_max) / std::max(1.0f, r.width()) < kRowRuleCoverage) return false;
  if (limits.spanning && (std::max(r.left, x_min) > r.left + limits.edge || std::min(r.right, x_max) < r.right - limits.edge)) {
    return false;
  }
  const std::size_t k = band_after(rows, y);
  if (k == 0 || y - rows[k - 1] < limits.min_gap || rows[k] - y < limits.min_gap) return false;
  *rule = {y, x_min, x_max};
  return count_crossing_rules(t, lines, y, true) > std::min(t.cols, 2) ||
         text_on_both_sides_of_row_line(glyphs, r, rows[k - 1], rows[k], y, rule_tolerance(path));
}

// A vertical rule through at least half the table: its x and vertical extent.
bool vertical_rule(const Rect& r, const PathObject& path, GridRule* rule, float* tolerance) {
  const Rect area{std::max(0.0f, r.left - kColumnSearchMargin), std::max(0.0f, r.top - kColumnSearchMargin),
                  r.right + kColumnSearchMargin, r.bottom + kColumnSearchMargin};
  const Rect& box = path.bbox;
  if (box.left < area.left || box.top < area.top || box.right > area.right || box.bottom > area.bottom) return false;
  Point a;
  Point b;
  if (!line_endpoints(path, &a, &b, tolerance) || std::fabs(a.x - b.x) > *tolerance) return false;
  *rule = {(a.x + b.x) * 0.5f, std::min(a.y, b.y), std::max(a.y, b.y)};
  if (!(rule->at > r.left + kInnerMargin && rule->at < r.right - kInnerMargin)) return false;
  return overlap(r.top, r.bottom, std::min(a.y, b.y), std::max(a.y, b.y)) >= 0.5f * r.height();
}

// Nearest inner boundary to x (the first of equal ones).
std::size_t nearest_inner(const std::vector<float>& columns, float x) {
  std::size_t best = 1;
  for (std::size_t i = 2; i + 1 < columns.size(); ++i) {
    if (std::fabs(columns[i] - x) < std::fabs(columns[best] - x)) best = i;
  }
  return best;
}

bool move_boundaries(std::vector<float>& columns, std::vector<std::vector<float>>& snapped, float move_gap) {
  bool moved = false;
  for (std::size_t i = 1; i + 1 < columns.size(); ++i) {
    std::vector<float>& xs = snapped[i];
    if (xs.empty()) continue;
    std::sort(xs.begin(), xs.end());
    const float median = xs[xs.size() / 2];
    if (median - columns[i - 1] >= move_gap && columns[i + 1] - median >= move_gap) {
      moved = moved || columns[i] != median;
      columns[i] = median;
    }
  }
  return moved;
}

// Cells take their edges from the moved column boundaries.
void snap_cells_to(TableObject& table, const std::vector<float>& columns) {
  for (auto& [p, box] : table.table_cells) {
    if (p.start_col >= 1 && p.start_col <= p.end_col && static_cast<std::size_t>(p.end_col) < columns.size()) {
      box.left = columns[static_cast<std::size_t>(p.start_col - 1)];
      box.right = columns[static_cast<std::size_t>(p.end_col)];
    }
  }
}

}  // namespace

void repair_first_column(TableObject& table) {
  if (table.cols < 2) return;
  for (const auto& [a, a_box] : table.table_cells) {
    if (a.start_col != 1 || a.end_col != 1 || a.start_row >= a.end_row || !a_box.valid()) continue;
    const float right = a_box.right;
    for (auto& [b, b_box] : table.table_cells) {
      if (b.start_row != b.end_row || b.start_col != 1 || b.end_col != 2 || !b_box.valid()) continue;
      if (b.start_row < a.start_row || b.start_row > a.end_row || !(b_box.left < right && right < b_box.right)) continue;
      b.start_col = b.end_col = 2;
      b_box.left = right;
    }
  }
}

void split_table_rows_by_path_lines(TableObject& table, const std::vector<PathObject>& lines,
                                    const std::vector<TextSpan>& spans) {
  const std::vector<float> rows = get_absolute_row_boundaries(table);
  if (rows.size() < 2 || table.table_cells.empty() || table.cols <= 0 || !tiles_in_single_rows(table)) return;
  const bool spanning = has_spanning_cell(table);
  if (spanning && !strictly_increasing(rows)) return;
  const float m = median_row_height(table, kDefaultRowHeight);
  const RowRuleLimits limits{std::max(0.35f * m, 4.0f), std::clamp(0.2f * m, 2.0f, 6.0f),
                             std::clamp(0.02f * table.rect.width(), 3.0f, 10.0f), spanning};
  const std::vector<Rect> glyphs = visible_glyph_boxes(spans);
  std::vector<GridRule> added;
  for (const PathObject& path : lines) {
    GridRule rule;
    if (is_row_rule(table, rows, limits, path, lines, glyphs, &rule) && !near_any(added, rule.at, kDistinctLine)) {
      added.push_back(rule);
    }
  }
  if (added.empty()) return;
  const std::vector<float> boundaries = with_lines(rows, added);
  table.height_of_rows = extents_between(boundaries);
  table.rows = static_cast<int32_t>(table.height_of_rows.size());
  cut_cells(table, added, boundaries, true);
}

void split_table_columns_by_path_lines(TableObject& table, const std::vector<PathObject>& lines,
                                       const std::vector<TextSpan>& spans) {
  if (!table.rect.valid() || table.table_cells.empty()) return;
  std::vector<float> columns = absolute_boundaries(table.rect.left, table.rect.right, table.width_of_cols, table.cols);
  if (columns.size() < 2) return;
  const float m = median_row_height(table, kDefaultRowHeight);
  const float min_gap = std::max(0.6f * m, 6.0f);
  const float snap = std::clamp(0.4f * m, 3.0f, 8.0f);
  const std::vector<Rect> glyphs = visible_glyph_boxes(spans);
  std::vector<std::vector<float>> snapped(columns.size());
  std::vector<GridRule> added;
  for (const PathObject& path : lines) {
    GridRule rule;
    float tolerance = 1.0f;
    if (!vertical_rule(table.rect, path, &rule, &tolerance)) continue;
    const float x = rule.at;
    if (columns.size() > 2) {
      const std::size_t inner = nearest_inner(columns, x);
      if (std::fabs(columns[inner] - x) <= snap) {
        snapped[inner].push_back(x);
        continue;
      }
    }
    const std::size_t k = band_after(columns, x);
    if (k == 0 || x - columns[k - 1] < min_gap || columns[k] - x < min_gap || near_any(added, x, kDistinctLine)) continue;
    if (count_crossing_rules(table, lines, x, false) > std::min(table.rows, 2) ||
        text_on_both_sides_of_column_line(glyphs, table, columns[k - 1], columns[k], x, tolerance)) {
      added.push_back(rule);
    }
  }
  const bool moved = columns.size() > 2 && move_boundaries(columns, snapped, std::max(0.35f * m, 4.0f));
  if (added.empty() && !moved) return;
  const std::vector<float> boundaries = with_lines(columns, added);
  table.width_of_cols = extents_between(boundaries);
  table.cols = static_cast<int32_t>(table.width_of_cols.size());
  snap_cells_to(table, columns);
  cut_cells(table, added, boundaries, false);
}

}  // namespace morvent::core
