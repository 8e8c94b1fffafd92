#include "analysis/rows/visual_row_split.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "analysis/rows/span_rebuild.h"
#include "model/layout_chars.h"
#include "model/span_measures.h"

namespace morvent::utils {
namespace {

using nimbel::common::Char;
using nimbel::common::Orientation;
using nimbel::common::TextSpan;

// Fewer characters than this never hold two rows worth cutting.
constexpr int kMinRowSplitChars = 4;
// A span box lower than this many median glyph heights holds one row.
constexpr float kMinRowsBoxHeightRatio = 1.55f;
// Row grouping tolerance: max(kRowToleranceRatio H, kMinRowTolerance).
constexpr float kRowToleranceRatio = 0.65f;
constexpr float kMinRowTolerance = 3.0f;
// Rows overlapping by at least this share of the lower row are one line.
constexpr float kMaxRowOverlapShare = 0.35f;
// A row of a vertical span is at least this many median glyph heights wide.
constexpr float kMinVerticalRowWidthRatio = 1.5f;

std::vector<const Char*> visible_chars(const TextSpan& span) {
  std::vector<const Char*> visible;
  visible.reserve(span.chars.size());
  for (const Char& c : span.chars) {
    if (is_meaningful_layout_char(c)) visible.push_back(&c);
  }
  return visible;
}

bool box_holds_one_row(float glyph_height, float box_height) {
  return kMinRowsBoxHeightRatio * std::max(glyph_height, 1.0f) > box_height;
}

// Whether the median glyph height already makes the box one row, without sorting: the test
// grows with the height, so the median passes it when at most half the heights fail it.
bool median_height_holds_one_row(const std::vector<const Char*>& visible, float box_height) {
  std::size_t heights = 0;
  std::size_t failing = 0;
  for (const Char* c : visible) {
    const float height = c->box.height();
    if (std::isnan(height)) continue;
    ++heights;
    if (!box_holds_one_row(height, box_height)) ++failing;
  }
  if (heights == 0) return box_holds_one_row(0.0f, box_height);
  return failing <= heights / 2;
}

float median_glyph_height(const std::vector<const Char*>& visible) {
  std::vector<float> heights;
  heights.reserve(visible.size());
  for (const Char* c : visible) heights.push_back(c->box.height());
  return std::max(median_value(std::move(heights)), 1.0f);
}

// The visible characters sorted by their row axis and the rows they form in that order: row k
// holds the sorted characters from starts[k] up to the next start. The rows' chars stay empty.
struct RowGrouping {
  std::vector<const Char*> sorted;
  std::vector<std::size_t> starts;
  std::vector<SpanVisualRow> rows;
};

RowGrouping group_rows(std::vector<const Char*> visible, bool use_baseline, float height) {
  RowGrouping grouping;
  std::stable_sort(visible.begin(), visible.end(), [use_baseline](const Char* a, const Char* b) {
    return char_row_axis_y(*a, use_baseline) < char_row_axis_y(*b, use_baseline);
  });
  std::vector<SpanVisualRow>& rows = grouping.rows;
  for (std::size_t i = 0; i < visible.size(); ++i) {
    const Char& c = *visible[i];
    const float axis = char_row_axis_y(c, use_baseline);
    if (rows.empty() ||
        !(std::fabs(axis - visual_row_centre(rows.back())) <= visual_row_tolerance(height))) {
      rows.emplace_back();
      grouping.starts.push_back(i);
    }
    count_char_in_visual_row(rows.back(), c, use_baseline);
  }
  grouping.sorted = std::move(visible);
  return grouping;
}

// Every row of a vertical span is a line of at least two glyphs from one source text object
// of its own.
bool vertical_rows_come_from_own_objects(const RowGrouping& grouping, float height) {
  uint32_t previous_id = 0;
  for (std::size_t k = 0; k < grouping.rows.size(); ++k) {
    const SpanVisualRow& row = grouping.rows[k];
    if (row.visible_count < 2 || !(row.bounds.width() >= kMinVerticalRowWidthRatio * height)) {
      return false;
    }
    const std::size_t end = k + 1 < grouping.starts.size() ? grouping.starts[k + 1] : grouping.sorted.size();
    uint32_t id = 0;
    for (std::size_t i = grouping.starts[k]; i < end; ++i) {
      const Char& c = *grouping.sorted[i];
      if (c.source_object_id == 0 || (id != 0 && c.source_object_id != id)) return false;
      id = c.source_object_id;
    }
    if (id == previous_id) return false;
    previous_id = id;
  }
  return true;
}

bool has_separate_neighbour_rows(const std::vector<SpanVisualRow>& rows, float height) {
  for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
    if (rows_are_separate_visual_lines(rows[i], rows[i + 1], height)) return true;
  }
  return false;
}

// Spaces of a vertical span's piece take the height of their row.
void fit_spaces_to_row(std::vector<Char>& chars, const nimbel::common::Rect& bounds) {
  for (Char& c : chars) {
    if (is_layout_whitespace(c.code_point) && c.box.valid()) {
      c.box.top = bounds.top;
      c.box.bottom = bounds.bottom;
    }
  }
}

std::vector<TextSpan> pieces_of_rows(const TextSpan& span, std::vector<SpanVisualRow>& rows,
                                     bool use_baseline) {
  for (const Char& c : span.chars) {
    rows[static_cast<std::size_t>(find_nearest_visual_row(rows, c, use_baseline))].chars.push_back(
        c);
  }
  const bool vertical = span.orientation == Orientation::kVertical;
  std::vector<TextSpan> pieces;
  for (SpanVisualRow& row : rows) {
    if (row.chars.empty()) continue;
    if (vertical) fit_spaces_to_row(row.chars, row.bounds);
    TextSpan piece = span;
    if (vertical) piece.orientation = Orientation::kHorizontal;
    piece.chars = std::move(row.chars);
    finalize_source_flow_span(piece);
    if (is_retained_piece(piece)) pieces.push_back(std::move(piece));
  }
  if (pieces.size() < 2) return {};
  return pieces;
}

}  // namespace

float visual_row_tolerance(float height) {
  return std::max(kRowToleranceRatio * height, kMinRowTolerance);
}

float char_row_axis_y(const Char& c, bool use_baseline) {
  return use_baseline ? c.origin.y : (c.box.top + c.box.bottom) * 0.5f;
}

bool span_supports_baseline_rows(const TextSpan& span, const std::vector<const Char*>& visible) {
  if (span.is_ocr || visible.empty()) return false;
  return std::all_of(visible.begin(), visible.end(),
                     [](const Char* c) { return std::isfinite(c->origin.y); });
}

void count_char_in_visual_row(SpanVisualRow& row, const Char& c, bool use_baseline) {
  row.bounds.union_rect(c.box, false);
  const float axis = char_row_axis_y(c, use_baseline);
  if (std::isfinite(axis) && (c.box.valid() || use_baseline)) {
    row.axis_sum += axis;
    ++row.axis_count;
  }
  if (is_meaningful_layout_char(c)) ++row.visible_count;
}

float visual_row_centre(const SpanVisualRow& row) {
  if (row.axis_count > 0) return row.axis_sum / static_cast<float>(row.axis_count);
  if (row.bounds.valid()) return (row.bounds.top + row.bounds.bottom) * 0.5f;
  return 0.0f;
}

int find_nearest_visual_row(const std::vector<SpanVisualRow>& rows, const Char& c,
                            bool use_baseline) {
  if (rows.empty()) return -1;
  const float axis = char_row_axis_y(c, use_baseline);
  if (!std::isfinite(axis) || (!use_baseline && !c.box.valid())) return 0;
  int nearest = 0;
  float best = std::fabs(visual_row_centre(rows[0]) - axis);
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const float distance = std::fabs(visual_row_centre(rows[i]) - axis);
    if (distance < best) {
      best = distance;
      nearest = static_cast<int>(i);
    }
  }
  return nearest;
}

bool rows_are_separate_visual_lines(const SpanVisualRow& a, const SpanVisualRow& b,
                                    float median_glyph_height) {
  if (!a.bounds.valid() || !b.bounds.valid() || a.visible_count < 2 || b.visible_count < 2) {
    return false;
  }
  if (std::fabs(visual_row_centre(a) - visual_row_centre(b)) <
      visual_row_tolerance(median_glyph_height)) {
    return false;
  }
  const float overlap =
      std::min(a.bounds.bottom, b.bounds.bottom) - std::max(a.bounds.top, b.bounds.top);
  const float lower_height = std::min(a.bounds.height(), b.bounds.height());
  if (overlap <= 0.0f || lower_height <= 0.0f) return true;
  return overlap / lower_height < kMaxRowOverlapShare;
}

std::vector<TextSpan> split_span_by_internal_visual_rows(const TextSpan& span) {
  if (span.chars.size() < kMinRowSplitChars || !span.rect.valid() || has_nonzero_rotation(span)) {
    return {};
  }
  std::vector<const Char*> visible = visible_chars(span);
  if (visible.size() < kMinRowSplitChars || median_height_holds_one_row(visible, span.rect.height())) return {};
  const float height = median_glyph_height(visible);
  const bool use_baseline = span_supports_baseline_rows(span, visible);
  RowGrouping grouping = group_rows(std::move(visible), use_baseline, height);
  std::vector<SpanVisualRow>& rows = grouping.rows;
  if (rows.size() < 2) return {};
  if (span.orientation == Orientation::kVertical &&
      (!use_baseline || !vertical_rows_come_from_own_objects(grouping, height))) {
    return {};
  }
  if (!has_separate_neighbour_rows(rows, height)) return {};
  return pieces_of_rows(span, rows, use_baseline);
}

}  // namespace morvent::utils
