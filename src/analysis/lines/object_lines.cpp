/*
 * Builds the text lines of one layout object from its loose spans, and does the same for each cell
 * of a table. Spans are filtered, split where they cover several rows, ordered, grouped, turned
 * into lines and passed to LineCleanup. One explicitly vertical span sends the whole object down
 * the flow route with pairwise grouping; otherwise the spans are walked row by row. TableCellSpans
 * keeps a pool of spans from which each cell takes its own, and drop_taken closes the gaps
 * afterwards.
 */
#include "analysis/lines/object_lines.h"

#include <algorithm>
#include <cmath>

#include "analysis/geometry/object_flow.h"
#include "analysis/geometry/span_baseline.h"
#include "analysis/geometry/span_merge_tests.h"
#include "analysis/geometry/visual_rows.h"
#include "analysis/lines/band_order.h"
#include "analysis/lines/line_cleanup.h"
#include "analysis/lines/pairwise_groups.h"
#include "analysis/lines/row_walk.h"
#include "analysis/rows/internal_rows.h"
#include "analysis/rows/intrusion_split.h"
#include "model/layout_chars.h"
#include "model/line_geometry.h"
#include "model/span_measures.h"

namespace morvent::utils {
namespace {

using nimbel::common::Char;
using nimbel::common::Orientation;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

using Groups = std::vector<std::vector<TextSpan>>;

// Spans whose box centres (rows) or tops (flow) are this close share a band when ordering.
constexpr float kRowCentreSlack = 3.0f;
constexpr float kFlowTopSlack = 3.0f;
// Table spans thinner than this are dropped.
constexpr float kMinCellSpanExtent = 0.125f;

float centre_y(const TextSpan& s) { return (s.rect.top + s.rect.bottom) * 0.5f; }

void order_rows(std::vector<TextSpan>& spans) {
  order_by_bands(
      spans, centre_y,
      [](const TextSpan& first, const TextSpan& s) {
        // Spans are measured against the first of the band, so small offsets cannot add up. With
        // centres 100, 102 and 104, the second joins the first; the third is 4 away and opens a
        // new band unless the visual-row test accepts it.
        return is_same_horizontal_visual_row(first, s) || std::fabs(centre_y(first) - centre_y(s)) < kRowCentreSlack;
      },
      [](const TextSpan& s) { return s.rect.left; });
}

void order_flow(std::vector<TextSpan>& spans) {
  // Tops of 10, 12.5 and 13 give two bands, as 13 lies a full 3 from the first.
  order_by_bands(
      spans, [](const TextSpan& s) { return s.rect.top; },
      [](const TextSpan& first, const TextSpan& s) { return std::fabs(first.rect.top - s.rect.top) < kFlowTopSlack; },
      [](const TextSpan& s) { return s.rect.left; });
}

// Rows top to bottom (columns right to left) and left to right (top to bottom) within one.
void order_lines(std::vector<TextLine>& lines, bool horizontal) {
  // The negated left edge turns an ascending sort into right to left: a column at 300 has key -300
  // and comes before one at 200.
  order_by_bands(
      lines, [horizontal](const TextLine& l) { return horizontal ? l.rect.top : -l.rect.left; },
      [horizontal](const TextLine& first, const TextLine& l) {
        return LineGeometry::is_same_line(first.rect, l.rect, horizontal);
      },
      [horizontal](const TextLine& l) { return horizontal ? l.rect.left : l.rect.top; });
}

// Direction is settled only on the flow route, from the group as a whole and before the spans are
// moved into the line. Spans with an orientation of their own keep it; only unset ones take the
// group's.
TextLine make_line(std::vector<TextSpan> group, bool flow) {
  TextLine line;
  line.rect = Rect{0, 0, 0, 0};
  if (flow) {
    const bool horizon = resolve_line_is_horizon_for_object_merge(group);
    for (TextSpan& s : group) {
      if (s.orientation == Orientation::kUnset) s.orientation = horizon ? Orientation::kHorizontal : Orientation::kVertical;
    }
    line.horizontal = horizon;
  }
  line.spans = std::move(group);
  line.cleanup(false);
  return line;
}

bool is_usable(const TextSpan& s) { return !s.chars.empty() && s.rect.valid(); }

// The point that places a span in a cell: its first glyph with a valid box (a space by its left
// edge), else the span box centre.
nimbel::common::Point cell_reference(const TextSpan& s) {
  // One point decides for the whole span, so a span that starts in one cell and runs over the
  // border belongs to the first. For a glyph box from 40 to 60, a letter gives x = 50 and a space
  // gives 40.
  const auto glyph = std::find_if(s.chars.begin(), s.chars.end(), [](const Char& c) { return c.box.valid(); });
  if (glyph == s.chars.end()) return {(s.rect.left + s.rect.right) * 0.5f, centre_y(s)};
  const float x = glyph->code_point == ' ' ? glyph->box.left : (glyph->box.left + glyph->box.right) * 0.5f;
  return {x, (glyph->box.top + glyph->box.bottom) * 0.5f};
}

// Edges count as inside, so a point on a shared border fits both cells; the cell that is asked
// first takes the span.
bool in_cell(const Rect& cell, const nimbel::common::Point& p) {
  return cell.left <= p.x && p.x <= cell.right && cell.top <= p.y && p.y <= cell.bottom;
}

}  // namespace

bool has_explicit_vertical_spans(const std::vector<TextSpan>& spans) {
  return std::any_of(spans.begin(), spans.end(), [](const TextSpan& s) { return s.orientation == Orientation::kVertical; });
}

// True when the span is at least m away from the row both by its baseline and by its bottom edge.
// The distances are absolute, so a span far above the row gives true as well. Invalid boxes,
// rotated spans and rows without an axis give false.
bool span_sinks_below_row(std::span<const TextSpan> row, const Rect& row_box, const TextSpan& span) {
  if (!row_box.valid() || !span.rect.valid() || has_nonzero_rotation(span)) return false;
  float row_y = 0.0f;
  bool row_baseline = false;
  if (!get_spans_axis_y(row, row_box, &row_y, &row_baseline)) return false;
  float s_y = 0.0f;
  // The box centre stands in for a baseline that cannot be found.
  if (!get_span_baseline_y(span, &s_y)) s_y = centre_y(span);
  const float u = max_effective_font_size(row, row_box);
  // A span 8 high at size 10 gives 10, a row 12 high at size 11 gives 12, so m is 10: a baseline
  // distance of 11 with bottoms only 9 apart is not enough.
  const float m = std::min(std::max(span.rect.height(), effective_span_font_size(span)), std::max(row_box.height(), u));
  // With m at zero both tests below would hold for any span.
  if (!is_positive_finite(m)) return false;
  return std::fabs(row_y - s_y) >= m && std::fabs(row_box.bottom - span.rect.bottom) >= m;
}

// Uses the caller's vector as working space: it is filtered, split and reordered in place, so its
// former order and indexes are gone afterwards.
std::vector<TextLine> ObjectLines::merge_pdf_spans_to_text_lines_by_object(std::vector<TextSpan>& spans, bool docx) {
  spans.erase(std::remove_if(spans.begin(), spans.end(), [](const TextSpan& s) { return !is_usable(s); }), spans.end());
  if (spans.empty()) return {};
  split_spans_by_internal_visual_rows(spans);
  IntrusionSplit::split_spans_by_internal_intrusion(spans);
  // Decided once for the object, since ordering and grouping have to follow the same route.
  const bool flow = has_explicit_vertical_spans(spans);
  Groups groups;
  if (flow) {
    order_flow(spans);
    groups = group_pairwise(spans, should_merge_spans_by_object_flow);
  } else {
    order_rows(spans);
    groups = walk_visual_rows(spans, docx);
  }
  std::vector<TextLine> lines;
  lines.reserve(groups.size());
  for (auto& group : groups) lines.push_back(make_line(std::move(group), flow));
  // Here exact duplicates are dropped, spans of one style merged and script lines attached.
  LineCleanup::clean_up_textline(lines, false, true, docx, false);
  // Only the flow route sorts its finished lines; rows keep the order in which they were walked.
  if (flow) {
    order_lines(lines, resolve_object_is_horizon_for_object_merge(lines));
  }
  return lines;
}

// Reference points are worked out once, up front. references_ and gone_ share their indexes with
// spans_, so the three must change together.
TableCellSpans::TableCellSpans(std::vector<TextSpan>& spans) : spans_(spans), gone_(spans.size(), false) {
  references_.reserve(spans.size());
  for (const TextSpan& s : spans) references_.push_back(cell_reference(s));
}

std::vector<TextLine> TableCellSpans::take_cell_lines(const Rect& cell) {
  std::vector<TextSpan> taken;
  for (std::size_t i = 0; i < spans_.size(); ++i) {
    if (gone_[i]) continue;
    TextSpan& s = spans_[i];
    // A span too thin in either direction is given up for all cells, wherever it lies.
    if (s.rect.height() < kMinCellSpanExtent || s.rect.width() < kMinCellSpanExtent) {
      gone_[i] = true;
    } else if (in_cell(cell, references_[i])) {
      // The span is moved out and its slot stays, so indexes hold between cells; the flag keeps
      // the emptied slot from being read again.
      taken.push_back(std::move(s));
      gone_[i] = true;
    }
  }
  if (taken.empty()) return {};
  return ObjectLines::merge_pdf_spans_to_text_lines_by_object(taken, false);
}

// Closes the gaps in place and keeps the order. With the first of three spans gone, the second
// moves to slot 0 and the third to slot 1, each with its reference point.
void TableCellSpans::drop_taken() {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < spans_.size(); ++i) {
    if (gone_[i]) continue;
    // Skips moving a span onto itself while nothing before it has been taken.
    if (kept != i) {
      spans_[kept] = std::move(spans_[i]);
      references_[kept] = references_[i];
    }
    ++kept;
  }
  spans_.erase(spans_.begin() + static_cast<std::ptrdiff_t>(kept), spans_.end());
  references_.resize(kept);
  // The remaining spans are all available again, so further cells can be taken after this.
  gone_.assign(spans_.size(), false);
}

}  // namespace morvent::utils
