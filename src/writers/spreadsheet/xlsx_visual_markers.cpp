/*
 * Ties small drawn markers to the text lines they precede and places them in sheet cells. One step
 * scores a path group against the page's lines and returns the best fitting line; the other finds
 * that line again inside a text by its rectangle, computes the marker's pixel offsets in the cell
 * and returns the indent level that keeps the text clear of it. Page measures are in points and
 * cell measures in pixels, converted by one shared factor.
 */
#include "writers/spreadsheet/xlsx_visual_markers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace morvent::conversion::xlsx {
namespace {
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextObject;

// Sheet pixels per page point.
constexpr float kPixelsPerPoint = 1.5f;

using LineVisitor = std::function<void(const TextLine&)>;

void visit_text(const TextObject& text, const LineVisitor& visit) {
  for (const TextLine& line : text.lines) visit(line);
}

// A text's lines; a table's cell paragraphs' lines, or its caption's when it has no cell texts.
void visit_object(const PageObject& object, const LineVisitor& visit) {
  if (const TextObject* text = object.get_text()) {
    visit_text(*text, visit);
  } else if (const nimbel::common::TableObject* table = object.get_table()) {
    if (table->cell_texts.empty()) visit_text(table->caption, visit);
    for (const std::vector<TextObject>& cell : table->cell_texts) {
      for (const TextObject& paragraph : cell) visit_text(paragraph, visit);
    }
  }
}

// The lines of the page's columns; of its layout object list when no section has a column.
void visit_xlsx_text_lines(const nimbel::common::Page& page, const LineVisitor& visit) {
  // One column anywhere is enough to ignore page.objects, even if that column is empty.
  const bool has_column = std::any_of(page.sections.begin(), page.sections.end(),
                                      [](const auto& section) { return !section.columns.empty(); });
  if (!has_column) {
    for (const PageObject& object : page.objects) visit_object(object, visit);
    return;
  }
  for (const nimbel::common::Section& section : page.sections) {
    for (const nimbel::common::Column& column : section.columns) {
      for (const PageObject& object : column.objects) visit_object(object, visit);
    }
  }
}

float centre_y(const Rect& r) { return (r.top + r.bottom) * 0.5f; }

// The group as a marker of the line, scored; none when it is too large, too far or off the line.
std::optional<XlsxTextMarkerTarget> score_marker(const Rect& line, const Rect& group) {
  const float h = std::max(line.height(), 1.0f);
  const float size_limit = std::max(2.25f * h, 18.0f);
  if (group.width() > size_limit || group.height() > size_limit) return std::nullopt;
  const float gap = line.left - group.right;
  const float gap_limit = std::max(1.25f * h, 4.0f);
  if (gap < -std::max(0.15f * h, 1.0f) || gap > gap_limit) return std::nullopt;
  const float overlap =
      std::max(std::min(line.bottom, group.bottom) - std::max(line.top, group.top), 0.0078125f);
  const float ratio = overlap / std::min(h, group.height());
  const float a = std::max(h, group.height());
  const float j = std::fabs(centre_y(line) - centre_y(group));
  // Either sufficient overlap or nearly level centres will do; the group is rejected only when
  // both fail.
  if (ratio < 0.35f && j > 0.45f * a) return std::nullopt;
  const float score = 3.0f * ratio - std::max(gap, 0.0f) / gap_limit - j / std::max(a, 1.0f);
  return XlsxTextMarkerTarget{line, std::max(gap, 0.0f), score};
}

// Pixel heights of one text line: F the line's, f its largest font size (at least 10).
struct LineHeights {
  float pixels = 0.0f;
  float font_size = 0.0f;
};

// The taller of the line's box and twice its font size counts: a 12 pt font in a box 14 high gives
// max(21, 24) = 24 pixels. Spans without text do not raise the size.
LineHeights line_heights(const TextLine& line) {
  float size = 10.0f;
  for (const nimbel::common::TextSpan& span : line.spans) {
    if (!span.text.empty()) size = std::max(size, span.style.font_size);
  }
  const float box = line.rect.valid() ? line.rect.height() * kPixelsPerPoint : 0.0f;
  return {std::max(box, 2.0f * size), size};
}

float rect_area(const Rect& r) { return r.width() * r.height(); }

// The matched line of the marker: pixels above it, its heights, and all lines' pixels.
struct LineMatch {
  bool matched = false;
  float above = 0.0f;
  float total = 0.0f;
  LineHeights heights;
};

// The first line covering enough of the marked rectangle wins. Heights above it stop adding up at
// the match, while the total runs on through every line because vertical alignment needs the whole
// text.
LineMatch match_marker_line(const TextObject& text, const Rect& marked) {
  // Share of the marked line's area the text line must cover.
  constexpr float kLineCover = 0.75f;
  LineMatch match;
  for (const TextLine& line : text.lines) {
    const LineHeights heights = line_heights(line);
    if (!match.matched) {
      const Rect rect = VisualTextMarkers::xlsx_text_line_rect(line);
      if (marked.valid() && marked.intersect(rect, 0.0f) &&
          rect_area(marked.get_intersect_rect(rect)) >= kLineCover * rect_area(marked)) {
        match.matched = true;
        match.heights = heights;
      } else {
        match.above += heights.pixels;
      }
    }
    match.total += heights.pixels;
  }
  return match;
}

// A text of 24 pixels in a cell of 60 starts at 34 when bottom aligned, at 18 when centred and at
// 2 otherwise. Text taller than the cell starts at 0 in the first two cases.
float vertical_base(nimbel::common::AlignmentType alignment, float cell, float text) {
  if (alignment == nimbel::common::AlignmentType::kBottom)
    return std::max(cell - text - 2.0f, 0.0f);
  if (alignment == nimbel::common::AlignmentType::kCenter)
    return std::max((cell - text) * 0.5f, 0.0f);
  return 2.0f;
}

// The level k (0 to 15) whose indent k * unit clears `clear` and lies nearest to `goal`.
int indent_level(float unit, float clear, float goal) {
  // The highest level is also the answer when none clears the marker.
  constexpr int kMaxIndentLevel = 15;
  int best = kMaxIndentLevel;
  float best_distance = -1.0f;
  for (int k = 0; k <= kMaxIndentLevel; ++k) {
    const float indent = static_cast<float>(k) * unit;
    if (indent < clear) continue;
    const float distance = std::fabs(indent - goal);
    // A negative best_distance means nothing was found yet; the strict comparison keeps the lower
    // level on a tie.
    if (best_distance < 0.0f || distance < best_distance) {
      best = k;
      best_distance = distance;
    }
  }
  return best;
}

// Rows past the end are cut to the last known one, and a last_row before first_row counts as a
// single row. Heights of 15 and 20 give 35 * 1.5 = 52.5 pixels.
float cell_pixel_height(const std::vector<float>& heights, int first_row, int last_row) {
  if (heights.empty()) return 0.0f;
  const int last_index = static_cast<int>(heights.size()) - 1;
  const int first = std::clamp(first_row, 0, last_index);
  const int last = std::min(std::max(last_row, first_row), last_index);
  float sum = 0.0f;
  for (int row = first; row <= last; ++row) sum += heights[static_cast<std::size_t>(row)];
  return sum * kPixelsPerPoint;
}

}  // namespace

// Without a valid line rectangle the union of the spans that have text is used; when there is
// none, the default Rect is returned.
Rect VisualTextMarkers::xlsx_text_line_rect(const TextLine& line) {
  if (line.rect.valid()) return line.rect;
  Rect out;
  for (const nimbel::common::TextSpan& span : line.spans) {
    if (!span.text.empty() && span.rect.valid()) out.union_rect(span.rect, false);
  }
  return out;
}

std::optional<XlsxTextMarkerTarget> VisualTextMarkers::find_xlsx_text_marker_target(
    const nimbel::common::Page& page, const nimbel::common::PathGroup& group) {
  std::optional<XlsxTextMarkerTarget> best;
  visit_xlsx_text_lines(page, [&](const TextLine& line) {
    const Rect rect = xlsx_text_line_rect(line);
    if (!rect.valid() || line.get_text().empty()) return;
    const std::optional<XlsxTextMarkerTarget> target = score_marker(rect, group.bbox);
    // The strict comparison leaves the first visited line in place when scores are equal.
    if (target && (!best || target->score > best->score)) best = target;
  });
  return best;
}

int VisualTextMarkers::place_text_markers(const TextObject& text, int first_row, int last_row,
                                          int col, nimbel::common::AlignmentType vertical_alignment,
                                          float column_left, XlsxTextMarkerContext& context) {
  const float cell = cell_pixel_height(context.row_heights, first_row, last_row);
  int result = 0;
  for (const XlsxVisualTextMarker& marker : context.markers) {
    const Rect& image = marker.image.rect;
    // Each marker is placed once, by the first text that matches it, so the order of calls
    // matters.
    if (context.placements.contains(&marker) || !image.valid() || text.lines.empty()) continue;
    const LineMatch match = match_marker_line(text, marker.line_rect);
    if (!match.matched) continue;  // left for another text
    const float x_offset = std::max((image.left - column_left) * kPixelsPerPoint, 0.0f);
    // Right end of the marker inside the cell plus 2 pixels. With the column at 50, a marker at 54
    // that is 8 wide gives 6 + 12 + 2 = 20.
    const float clear = image.width() * kPixelsPerPoint + x_offset + 2.0f;
    const float unit = std::max(match.heights.font_size * kPixelsPerPoint, 8.0f);
    const float line_start =
        std::max((marker.line_rect.left - column_left) * kPixelsPerPoint, 0.0f);
    // The goal is the line's own start, but never inside the marker. Continuing the example, a 12
    // pt line starting at 68 has a unit of 18 and a goal of 27; level 1 (18) does not clear 20, so
    // level 2 is chosen.
    const int level = indent_level(unit, clear, std::max(clear, line_start));
    // Lines above, the alignment offset and half the spare height add up, which centres the marker
    // on its line; a marker taller than the line starts at the line's top.
    const float y =
        match.above + vertical_base(vertical_alignment, cell, match.total) +
        std::max((match.heights.pixels - image.height() * kPixelsPerPoint) * 0.5f, 0.0f);
    // The marker's address is the key, so context.markers must not relocate its elements while
    // placements is in use.
    context.placements[&marker] = {first_row, col, static_cast<int>(std::lround(x_offset)),
                                   std::max(static_cast<int>(std::lround(y)), 0)};
    // Several markers can match one text, and the largest level clears them all as far as the
    // level limit allows.
    result = std::max(result, level);
  }
  return result;
}

}  // namespace morvent::conversion::xlsx
