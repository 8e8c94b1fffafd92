// Where a recognised table really starts: its first ruling line, a filled title bar above it,
// or the captions above the first row.
#include "analysis/tables/table_top.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/tables/source_glyphs.h"
#include "analysis/tables/table_captions.h"
#include "analysis/tables/table_parser.h"
#include "pdf/paths/line_segment_queries.h"

namespace morvent::core {
namespace {

using nimbel::common::PathObject;
using nimbel::common::Point;
using nimbel::common::Rect;
using nimbel::common::ShapeType;
using nimbel::common::TableObject;
using nimbel::common::TextSpan;

// Share of the table width a ruling line must cover to be the table's top rule.
constexpr float kTopRuleCoverage = 0.75f;
// The band above the first row's bottom searched for the top rule: a share of the first row,
// between kTopBandMin and kTopBandMax points.
constexpr float kTopBandShare = 0.3f;
constexpr float kTopBandMin = 2.0f;
constexpr float kTopBandMax = 6.0f;
// A filled title bar is at least this many times as wide as high.
constexpr float kTitleBarAspect = 20.0f;

bool is_line_shape(ShapeType shape) { return shape == ShapeType::kLine || shape == ShapeType::kDottedLine; }

// Top of the first-row text: the smallest top of a visible glyph outside the captions in the
// band from `top - band` to the first-row bottom; the largest float when there is none.
float first_row_text_top(const TableObject& table, const std::vector<TextSpan>& spans,
                         const std::vector<Rect>& caption_rects, float band, float row_bottom) {
  const Rect& r = table.rect;
  float top = std::numeric_limits<float>::max();
  for (const TextSpan& span : spans) {
    for (const nimbel::common::Char& c : span.chars) {
      // Spaces are left out, since their boxes say nothing about where the visible text starts.
      if (!c.box.valid() || is_space_code_point(c.code_point)) continue;
      const Point centre = box_centre(c.box);
      const bool in_caption = std::any_of(caption_rects.begin(), caption_rects.end(),
                                          [&](const Rect& caption) { return point_in_grown(caption, centre, 1.0f); });
      // The centre decides, with one point of slack at the sides, so a glyph that only touches the
      // table's edge from outside does not count.
      if (in_caption || centre.x < r.left - 1.0f || centre.x > r.right + 1.0f) continue;
      if (centre.y >= r.top - band && centre.y < row_bottom) top = std::min(top, c.box.top);
    }
  }
  return top;
}

// Share of r's width that the range covers, 0 when they do not meet. For r from 100 to 500 and a
// line from 150 to 480 it is 330 / 400 = 0.825. The width must be positive, which the public
// callers check first.
float horizontal_coverage(const Rect& r, float x_min, float x_max) {
  return std::max(0.0f, std::min(r.right, x_max) - std::max(r.left, x_min)) / r.width();
}

// A thin filled bar (no advanced paint) across the table whose band holds the table top, with
// the rule y clearly below it.
bool is_title_bar_over_top(const PathObject& path, const Rect& table, float y) {
  const Rect& box = path.bbox;
  if (!path.has_fill || !box.valid() || path.is_advanced || path.has_soft_mask || path.has_composite_provenance) {
    return false;
  }
  const float h = box.height();
  // A bar 4 points high must be at least 80 points wide.
  if (!(box.width() > 0.0f) || !(h > 0.0f) || box.width() < kTitleBarAspect * h) return false;
  if (horizontal_coverage(table, box.left, box.right) < kTopRuleCoverage) return false;
  const float t = std::max(h, 1.0f);
  // For a bar from y 100 to 104, t is 4: the table top must lie between 96 and 108, and the rule
  // more than 1 point below 104.
  return table.top >= box.top - t && table.top <= box.bottom + t && y - box.bottom > std::max(0.25f * h, 0.1f);
}

// The top of the first text below the captions (or M + 1), kept above the first row's bottom.
void trim_to_text_below_captions(TableObject& table, const std::vector<TextSpan>& spans,
                                 const std::vector<Rect>& caption_rects, float captions_bottom) {
  const float row_bottom = first_row_bottom(table);
  float text_top = std::numeric_limits<float>::max();
  for (const TextSpan& span : spans) {
    if (!span.rect.valid() || is_caption_span(span, caption_rects)) continue;
    // Only text between the captions and the end of the first row can move the top; text of later
    // rows is ignored.
    const float centre = box_centre(span.rect).y;
    if (centre > captions_bottom && centre < row_bottom) text_top = std::min(text_top, span.rect.top);
  }
  if (text_top == std::numeric_limits<float>::max()) text_top = captions_bottom + 1.0f;
  // Leaves at least one point of the first row. With captions ending at 120, a row bottom of 150
  // and no text, the top becomes 121; text starting at 149.5 would give 149.
  const float top = std::min(row_bottom - 1.0f, text_top);
  if (top - table.rect.top > 1.0f) apply_table_top(table, top);
}

}  // namespace

// Adds the float just below one half and then truncates: 2.5 gives 3 and -2.5 gives -3. Adding a
// full 0.5 would lift 0.49999997 to 1, because the sum rounds up. The result must fit an int32_t.
int32_t round_half_away(float value) {
  return static_cast<int32_t>(value + std::copysign(0.49999997f, value));
}

// The outputs are written only when the function returns true. The tolerance is returned rather
// than applied, so a slanted line passes here, unlike in get_horizontal_line_range.
bool line_endpoints(const PathObject& path, Point* a, Point* b, float* tolerance) {
  if (!is_line_shape(path.shape_type)) return false;
  const std::vector<Point> ends = base::LineSegmentQueries::get_endpoints_for_line_segment(path);
  if (ends.size() < 2) return false;
  *a = ends[0];
  *b = ends[1];
  const float width = std::max(base::LineSegmentQueries::get_line_width_for_line_segment(path), 0.5f);
  *tolerance = std::max(2.0f * width, 1.0f);
  return true;
}

std::vector<float> absolute_boundaries(float start, float end, const std::vector<int32_t>& extents, int32_t count) {
  if (count <= 0 || extents.size() < static_cast<std::size_t>(count)) return {};
  std::vector<float> boundaries{start};
  // The last extent is left out and `end` used in its place, so rounding drift lands in the last
  // band. From 100 to 151 with extents 20 and 30 the boundaries are 100, 120 and 151, not 150.
  for (int32_t i = 0; i + 1 < count; ++i) boundaries.push_back(boundaries.back() + static_cast<float>(extents[i]));
  boundaries.push_back(end);
  return boundaries;
}

std::vector<float> get_absolute_row_boundaries(const TableObject& table) {
  if (!table.rect.valid()) return {};
  return absolute_boundaries(table.rect.top, table.rect.bottom, table.height_of_rows, table.rows);
}

bool get_horizontal_line_range(const PathObject& path, float* y, float* x_min, float* x_max) {
  if (!is_line_shape(path.shape_type)) return false;
  const std::vector<Point> ends = base::LineSegmentQueries::get_endpoints_for_line_segment(path);
  if (ends.size() < 2) return false;
  const float width = base::LineSegmentQueries::get_line_width_for_line_segment(path);
  if (std::fabs(ends[0].y - ends[1].y) > std::max(2.0f * width, 1.0f)) return false;
  *y = (ends[0].y + ends[1].y) * 0.5f;
  *x_min = std::min(ends[0].x, ends[1].x);
  *x_max = std::max(ends[0].x, ends[1].x);
  return true;
}

float apply_table_top(TableObject& table, float y) {
  const float old_top = table.rect.top;
  // Small or upward moves change nothing, yet y is still returned, so the return value does not
  // tell whether the table moved.
  if (y - old_top <= 1.0f) return y;
  table.rect.top = y;
  if (!table.height_of_rows.empty()) {
    // The height gives up what the box lost, so the row sums still end near the bottom. A move
    // from 100 to 107.6 takes 8 off a first row of 20 and leaves 12; the row never falls below 1.
    table.height_of_rows[0] = std::max(1, table.height_of_rows[0] - round_half_away(y - old_top));
  }
  for (auto& [position, box] : table.table_cells) {
    // Cells that already start lower keep their top; the bottoms stay where they are.
    if (position.start_row == 1) box.top = std::max(y, box.top);
  }
  return y;
}

bool find_first_horizontal_border_y(const TableObject& table, const std::vector<PathObject>& lines,
                                    const std::vector<TextSpan>& spans, const std::vector<Rect>& caption_rects,
                                    float* y_out, bool stroked_only) {
  const Rect& r = table.rect;
  // On false *y_out keeps the caller's value. The width test guards the division in
  // horizontal_coverage.
  if (y_out == nullptr || !r.valid() || table.table_cells.empty() || !(r.width() > 0.0f)) return false;
  const float row_bottom = first_row_bottom(table);
  // A first row of 10 points gives a band of 3; one of 40 would give 12 and is held at 6.
  const float band = std::clamp(std::max(row_bottom - r.top, 1.0f) * kTopBandShare, kTopBandMin, kTopBandMax);
  const float text_top = first_row_text_top(table, spans, caption_rects, band, row_bottom);
  const bool has_text = text_top != std::numeric_limits<float>::max();
  bool found = false;
  float best = 0.0f;
  for (const PathObject& path : lines) {
    if (stroked_only && (!path.has_stroke || path.has_fill)) continue;
    float y = 0.0f;
    float x_min = 0.0f;
    float x_max = 0.0f;
    if (!get_horizontal_line_range(path, &y, &x_min, &x_max)) continue;
    if (y < r.top - band || y >= row_bottom) continue;
    // With text, a rule may lie at most 1 point below the text's top, otherwise it is an underline
    // or a lower rule. Without text, only a rule clearly below the box top is of use.
    if (has_text ? y > text_top + 1.0f : y <= r.top + 1.0f) continue;
    if (horizontal_coverage(r, x_min, x_max) < kTopRuleCoverage) continue;
    // With text the rule may also lie above the box top, hence the absolute distance.
    const float distance = has_text ? std::fabs(y - r.top) : y - r.top;
    // The nearest rule wins and the first one on a tie. With a top at 100, text below and rules at
    // 98 and 103, the result is 98.
    if (!found || distance < best) {
      found = true;
      best = distance;
      *y_out = y;
    }
  }
  return found;
}

bool TableParser::adjust_ai_table_top_for_independent_fill_rule(TableObject* table, float y,
                                                                const std::vector<PathObject>& paths) {
  // The rule must lie more than 1 point below the top, the same limit under which apply_table_top
  // refuses to move.
  if (table == nullptr || !table->rect.valid() || !std::isfinite(y) || table->height_of_rows.empty() ||
      y <= table->rect.top + 1.0f || !(table->rect.width() > 0.0f)) {
    return false;
  }
  const bool bar = std::any_of(paths.begin(), paths.end(),
                               [&](const PathObject& path) { return is_title_bar_over_top(path, table->rect, y); });
  if (bar) apply_table_top(*table, y);
  return bar;
}

void drop_owned_captions(const TableObject& table, std::vector<Rect>& caption_rects) {
  std::erase_if(caption_rects,
                [&](const Rect& caption) { return TableParser::is_caption_owned_by_first_table_row(caption, table); });
}

// The same paths serve as rules and as bars, but no path can be both: stroked_only turns away
// filled paths and the bar test demands a fill. Unless both are found, the table is unchanged and
// border_y is its own top.
TableTop settle_ai_table_top(TableObject& table, const std::vector<PathObject>& lines,
                             const std::vector<TextSpan>& spans, const std::vector<Rect>& caption_rects) {
  TableTop top{false, table.rect.top};
  float y = 0.0f;
  if (find_first_horizontal_border_y(table, lines, spans, caption_rects, &y, true) &&
      TableParser::adjust_ai_table_top_for_independent_fill_rule(&table, y, lines)) {
    top = {true, y};
  }
  return top;
}

TableTop trim_rules_table_top(TableObject& table, const std::vector<PathObject>& lines,
                              const std::vector<TextSpan>& spans, std::vector<Rect>& caption_rects) {
  float y = 0.0f;
  const bool found = find_first_horizontal_border_y(table, lines, spans, caption_rects, &y, false);
  // A rule at or above the top does not move the table but still counts as found: with a top at
  // 100 and a rule at 99 the result is true and 99.
  if (found && y - table.rect.top > 1.0f) apply_table_top(table, y);
  // Comes after the move, since ownership is judged against the first row as it now stands, and
  // before the captions left over are used below.
  drop_owned_captions(table, caption_rects);
  if (found) return {true, y};
  if (caption_rects.empty()) return {false, table.rect.top};
  float captions_bottom = table.rect.top;
  // Starts from the table top, so captions that end above it do not pull the border up.
  for (const Rect& caption : caption_rects) captions_bottom = std::max(captions_bottom, caption.bottom);
  // Without row heights the table is left alone, though the border still follows the captions.
  if (!table.height_of_rows.empty()) trim_to_text_below_captions(table, spans, caption_rects, captions_bottom);
  return {false, captions_bottom};
}

}  // namespace morvent::core
