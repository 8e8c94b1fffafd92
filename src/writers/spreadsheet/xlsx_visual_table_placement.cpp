/*
 * Writes a table to the sheet at the place the visual grid gives it. Three placements are tried
 * from strictest to loosest: the exact grid, the matched physical grid, and each cell's rectangle
 * taken on its own. The chosen placement then has its borders adjusted and its rows raised to fit
 * the texts before it goes to the writer. Row and column positions inside a placement are 1-based
 * and counted from its first row and column.
 */
#include "writers/spreadsheet/xlsx_visual_table_placement.h"

#include <algorithm>

#include "writers/spreadsheet/xlsx_visual_boundaries.h"

namespace morvent::conversion::xlsx {
namespace {
using nimbel::common::BorderInfo;
using nimbel::common::CellPosition;
using nimbel::common::Rect;
using nimbel::common::TableObject;
using nimbel::common::TextObject;

// 1-based first and last grid line of [low, high] counted from `origin`.
std::pair<int, int> relative_span(const std::vector<float>& list, float low, float high,
                                  int origin) {
  // With origin 3, a span of 4 to 6 becomes 2 to 4. A span of 2 to 2 starts before the origin and
  // becomes 1 to 1, so the result is never below 1 or reversed.
  const auto [a, b] = VisualBoundaries::boundary_span_for(list, low, high);
  const int first = a - origin < 0 ? 1 : a - origin + 1;
  return {first, std::max(first, b - origin + 1)};
}

void make_solid(BorderInfo& side) {
  constexpr double kSolidCoverage = 0.85;
  // A single line with coverage 0.6 becomes 1.0, while 0, 0.85 and more stay as they are, and so
  // does any other style.
  if (side.style == nimbel::common::CellBorderStyle::kSingle && side.coverage > 0.0 &&
      side.coverage < kSolidCoverage) {
    side.coverage = 1.0;
  }
}

TextObject merged_cell_text(const std::vector<TextObject>& paragraphs) {
  TextObject merged;
  for (const TextObject& paragraph : paragraphs) {
    // The merge takes a pointer to a text it may change, so it is given a copy and the paragraphs
    // stay intact.
    TextObject copy = paragraph;
    merged.merge(&copy, true);
  }
  return merged;
}

// Claims the cells' markers and grows their last rows to fit their texts; returns the indents.
std::vector<int> fit_cells(VisualPageGrid& grid, const VisualTablePlacement& placed,
                           const Rect& fallback_rect) {
  const TableObject& table = placed.table;
  // Indents are matched to cells by index; cells beyond the text list keep 0.
  std::vector<int> indents(table.table_cells.size(), 0);
  const std::size_t count = std::min(table.table_cells.size(), table.cell_texts.size());
  for (std::size_t i = 0; i < count; ++i) {
    const auto& [position, cell_rect] = table.table_cells[i];
    const std::vector<TextObject>& paragraphs = table.cell_texts[i];
    const TextObject merged = merged_cell_text(paragraphs);
    const auto alignment = paragraphs.empty() ? nimbel::common::AlignmentType::kTop
                                              : paragraphs.front().vertical_alignment;
    // These turn the placement's 1-based positions into 0-based page rows and columns: start row 1
    // with first_row 4 gives row 4.
    const int rs = position.start_row + placed.first_row - 1;
    const int re = position.end_row + placed.first_row - 1;
    const int cs = position.start_col + placed.first_col - 1;
    const float left = cell_rect.valid() ? cell_rect.left : fallback_rect.left;
    XlsxTextMarkerContext context = grid.marker_context();
    indents[i] = VisualTextMarkers::place_text_markers(merged, rs, re, cs, alignment, left, context);
    // Rows are raised only for a range that isn't reversed and starts at page row 0 or later.
    if (position.end_row >= position.start_row && position.start_row + placed.first_row >= 1) {
      grid.ensure_rows_height(
          rs, re, VisualTextHeights::visual_text_minimum_height(grid.resolver, paragraphs));
    }
  }
  return indents;
}

}  // namespace

VisualTablePlacement VisualTableWriter::place_by_cell_rects(const TableObject& table,
                                                            const VisualPageGrid& grid,
                                                            int first_row, int first_col) {
  // Starts from a full copy, so texts and colours keep their cell index while the positions are
  // replaced. Cells may overlap here, as no coverage test follows.
  VisualTablePlacement placed{table, first_row, first_col};
  TableObject& out = placed.table;
  const int row_last = relative_span(grid.rows, table.rect.top, table.rect.bottom, first_row).second;
  const int col_last =
      relative_span(grid.columns, table.rect.left, table.rect.right, first_col).second;
  out.rows = std::max(table.rows, row_last);
  out.cols = std::max(table.cols, col_last);
  for (auto& [position, cell_rect] : out.table_cells) {
    // A cell without a valid rectangle is stretched over the whole table's area.
    const Rect& rect = cell_rect.valid() ? cell_rect : table.rect;
    const auto [top, bottom] = relative_span(grid.rows, rect.top, rect.bottom, first_row);
    const auto [left, right] = relative_span(grid.columns, rect.left, rect.right, first_col);
    position = CellPosition{top, bottom, left, right};
    // The size only grows, so it covers the table's own count as well as every cell placed beyond
    // it.
    out.rows = std::max(out.rows, bottom);
    out.cols = std::max(out.cols, right);
  }
  out.row_borders.resize(out.table_cells.size());
  return placed;
}

void VisualTableWriter::make_broken_single_borders_solid(TableObject& table) {
  // Gives each cell a border entry, also when the source list was shorter than the cell list.
  table.row_borders.resize(table.table_cells.size());
  for (nimbel::common::CellBorderInfo& borders : table.row_borders) {
    for (BorderInfo* side : {&borders.left, &borders.right, &borders.top, &borders.bottom,
                             &borders.side_5, &borders.side_6}) {
      make_solid(*side);
    }
  }
}

void VisualTableWriter::write_table(VisualPageGrid& grid, const TableObject& table, int first_row,
                                    int first_col) {
  VisualTablePlacement placed;
  // The second attempt runs only if the first fails. Both measure the starting row and column
  // themselves; the ones passed in serve only the last fallback, which replaces whatever a failed
  // attempt left in placed.
  if (!VisualTableGrids::make_visual_table_from_exact_grid(table, grid.columns, grid.rows,
                                                           placed) &&
      !VisualTableGrids::make_visual_table_from_complete_physical_grid(table, grid.columns,
                                                                      grid.rows, placed)) {
    placed = place_by_cell_rects(table, grid, first_row, first_col);
  }
  make_broken_single_borders_solid(placed.table);
  // Heights and indents are settled before the table is appended, and both are worked out from the
  // placed positions, not the source ones.
  const std::vector<int> indents = fit_cells(grid, placed, table.rect);
  grid.writer.AppendTable(grid.start_row + placed.first_row, placed.first_col, placed.table,
                          grid.markers.empty() ? nullptr : &indents);
}

}  // namespace morvent::conversion::xlsx
