#include "writers/spreadsheet/xlsx_visual_text_placement.h"

#include <algorithm>
#include <cmath>

#include "writers/spreadsheet/xlsx_converter.h"
#include "writers/spreadsheet/xlsx_visual_backgrounds.h"
#include "writers/spreadsheet/xlsx_visual_boundaries.h"

namespace morvent::conversion::xlsx {
namespace {
using nimbel::common::AlignmentType;
using nimbel::common::Rect;
using nimbel::common::TextObject;

constexpr float kPixelsPerPoint = 1.5f;
constexpr int kMaxIndentLevel = 15;
// Smallest width of a character, for texts without sized spans.
constexpr float kSmallestEntry = 3.5f;

float largest_font_size(const TextObject& text) {
  float size = 0.0f;
  for (const nimbel::common::TextLine& line : text.lines) {
    for (const nimbel::common::TextSpan& span : line.spans) {
      if (!span.text.empty()) size = std::max(size, span.style.font_size);
    }
  }
  return size;
}

float boundary(const std::vector<float>& list, int index) {
  return list[static_cast<std::size_t>(index)];
}

// A text that covers less of its first column than the space before it there, and at most
// about one character of it, starts in the next column.
int start_column(const std::vector<float>& columns, const Rect& rect, int first_col,
                 const TextObject& text) {
  if (first_col + 2 >= static_cast<int>(columns.size())) return first_col;
  const float x1 = boundary(columns, first_col + 1);
  const float entered = x1 - rect.left;
  if (entered > 0.0f && x1 + 1.0f < rect.right &&
      entered < rect.left - boundary(columns, first_col) &&
      entered <= std::max(largest_font_size(text), kSmallestEntry)) {
    return first_col + 1;
  }
  return first_col;
}

bool spans_overlap(const VisualTableGridSpan& table, const VisualCellSpan& span) {
  return table.first_row <= span.last_row && span.first_row <= table.last_row &&
         table.first_col <= span.last_col && span.first_col <= table.last_col;
}

// A text starting inside a table's rows stops before its columns; one starting above it stops
// above its rows.
void keep_out_of_tables(const std::vector<VisualTableGridSpan>& tables, VisualCellSpan& span) {
  for (const VisualTableGridSpan& table : tables) {
    if (!spans_overlap(table, span)) continue;
    if (span.first_row >= table.first_row) {
      if (span.first_col < table.first_col) span.last_col = table.first_col - 1;
    } else {
      span.last_row = table.first_row - 1;
    }
  }
  span.last_row = std::max(span.first_row, span.last_row);
  span.last_col = std::max(span.last_col, span.first_col);
}

// The smallest origin of the text's own characters (not inserted spaces); the box's left else.
float text_left_edge(const TextObject& text, const Rect& rect) {
  float left = INFINITY;
  for (const nimbel::common::TextLine& line : text.lines) {
    for (const nimbel::common::TextSpan& span : line.spans) {
      for (const nimbel::common::Char& glyph : span.chars) {
        if (!glyph.generated && std::isfinite(glyph.origin.x)) left = std::min(left, glyph.origin.x);
      }
    }
  }
  return std::isfinite(left) ? left : rect.left;
}

// A left-aligned text that begins inside its first column rather than at its boundary is indented
// there, so that a label standing alone (no column boundary of its own) keeps its place.
int column_indent(const std::vector<float>& columns, const TextObject& text, const Rect& rect, int col) {
  if (col + 1 >= static_cast<int>(columns.size()) || text.lines.empty() ||
      (text.horizontal_alignment != AlignmentType::kUndetermined &&
       text.horizontal_alignment != AlignmentType::kLeft)) {
    return 0;
  }
  const float d = text_left_edge(text, rect) - boundary(columns, col);
  const float size = largest_font_size(text);
  if (!(d > 1.0f) || !(size > 0.0f)) return 0;
  const float unit = std::max(size * kPixelsPerPoint, 8.0f);
  return std::clamp(static_cast<int>(std::lround(d * kPixelsPerPoint / unit)), 0, kMaxIndentLevel);
}

// Centred or right-aligned text whose cells are centred or ended elsewhere than the text itself
// (its columns reach past it on one side) would move by that difference: it is written left
// aligned instead and indented to where it begins. Differences up to one font size stay.
std::optional<TextObject> left_aligned_off_its_cells(const std::vector<float>& columns, const TextObject& text,
                                                     const Rect& rect, const VisualCellSpan& span) {
  if (span.last_col + 1 >= static_cast<int>(columns.size())) return std::nullopt;
  const float cells_left = boundary(columns, span.first_col);
  const float cells_right = boundary(columns, span.last_col + 1);
  float moved = 0.0f;
  if (text.horizontal_alignment == AlignmentType::kCenter) {
    moved = (cells_left + cells_right - rect.left - rect.right) * 0.5f;
  } else if (text.horizontal_alignment == AlignmentType::kRight) {
    moved = cells_right - rect.right;
  }
  if (!(std::fabs(moved) > std::max(largest_font_size(text), kSmallestEntry))) return std::nullopt;
  TextObject left = text;
  left.horizontal_alignment = AlignmentType::kLeft;
  return left;
}

int pixel_offset(float points) {
  return std::max(static_cast<int>(std::lround(points * kPixelsPerPoint)), 0);
}

// The cell holding the rectangle's top-left corner and the corner's pixel offset inside it.
XlsxTextMarkerPlacement cell_under(const VisualPageGrid& grid, const Rect& rect) {
  XlsxTextMarkerPlacement cell;
  cell.row = VisualBoundaries::containing_boundary_interval_for(grid.rows, rect.top);
  cell.col = VisualBoundaries::containing_boundary_interval_for(grid.columns, rect.left);
  if (!grid.columns.empty()) cell.x_offset = pixel_offset(rect.left - boundary(grid.columns, cell.col));
  if (!grid.rows.empty()) cell.y_offset = pixel_offset(rect.top - boundary(grid.rows, cell.row));
  return cell;
}

}  // namespace

void VisualTextPlacement::write_text(VisualPageGrid& grid, const TextObject& source_text,
                                     const Rect& rect, VisualCellSpan span, bool force_string) {
  span.first_col = start_column(grid.columns, rect, span.first_col, source_text);
  span.last_col = std::max(span.last_col, span.first_col);
  keep_out_of_tables(grid.table_spans, span);
  const std::optional<TextObject> realigned = left_aligned_off_its_cells(grid.columns, source_text, rect, span);
  const TextObject& text = realigned ? *realigned : source_text;
  grid.ensure_rows_height(span.first_row, span.last_row,
                          VisualTextHeights::visual_text_minimum_height(grid.resolver, {text}));
  const nimbel::common::Color* colour =
      VisualBackgrounds::find_visual_background_color(rect, grid.backgrounds);
  if (span.last_row > span.first_row || span.last_col > span.first_col) {
    grid.writer.MergeRange(grid.start_row + span.first_row, grid.start_row + span.last_row,
                           span.first_col, span.last_col, colour);
  }
  int marker_indent = 0;
  if (span.first_col < static_cast<int>(grid.columns.size())) {
    XlsxTextMarkerContext context = grid.marker_context();
    marker_indent = VisualTextMarkers::place_text_markers(
        text, span.first_row, span.last_row, span.first_col, text.vertical_alignment,
        boundary(grid.columns, span.first_col), context);
  }
  const int indent = column_indent(grid.columns, text, rect, span.first_col);
  grid.writer.AppendParagraph(grid.start_row + span.first_row, span.first_col, text, nullptr,
                              colour, force_string, std::max(indent, marker_indent));
}

void VisualTextPlacement::write_image(VisualPageGrid& grid,
                                      const nimbel::common::ImageObject& image) {
  const XlsxTextMarkerPlacement cell = cell_under(grid, image.rect);
  const auto [x_scale, y_scale] = Xlsx::get_xlsx_image_scale(image);
  grid.writer.AppendImage(grid.start_row + cell.row, cell.col, image, cell.x_offset,
                          cell.y_offset, x_scale, y_scale);
}

void VisualTextPlacement::write_marker_images(VisualPageGrid& grid) {
  const int last_row = std::max(static_cast<int>(grid.rows.size()) - 2, 0);
  const int last_col = std::max(static_cast<int>(grid.columns.size()) - 2, 0);
  for (const XlsxVisualTextMarker& marker : grid.markers) {
    const nimbel::common::ImageObject& image = marker.image;
    if (!image.rect.valid()) continue;
    XlsxTextMarkerPlacement cell = cell_under(grid, image.rect);
    if (const auto placed = grid.placements.find(&marker); placed != grid.placements.end()) {
      cell = placed->second;
      cell.row = std::clamp(cell.row, 0, last_row);
      cell.col = std::clamp(cell.col, 0, last_col);
    }
    const auto [x_scale, y_scale] = Xlsx::get_xlsx_image_scale(image);
    grid.writer.AppendImage(grid.start_row + cell.row, cell.col, image, cell.x_offset,
                            cell.y_offset, x_scale, y_scale);
  }
}

}  // namespace morvent::conversion::xlsx
