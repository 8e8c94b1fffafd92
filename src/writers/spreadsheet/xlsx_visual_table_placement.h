#pragma once

// A table of a visual sheet page written on the page's grid: re-indexed onto the visual rows
// and columns (by its exact or measured grid, else by its cells' rectangles), broken single
// borders drawn solid, cells indented for their markers, rows grown to fit the cells' texts.

#include "model/table_object.h"
#include "writers/spreadsheet/xlsx_visual_page_grid.h"
#include "writers/spreadsheet/xlsx_visual_table_grid.h"

namespace morvent::conversion::xlsx {

class VisualTableWriter {
 public:
  // The table re-indexed from (first_row, first_col), the page row and sheet column its own
  // rectangle starts in: each cell spans the visual rows and columns its rectangle covers (the
  // whole table for a cell without a valid rectangle).
  static VisualTablePlacement place_by_cell_rects(const nimbel::common::TableObject& table,
                                                  const VisualPageGrid& grid, int first_row,
                                                  int first_col);
  // One border record per cell; a single border whose measured line is broken (coverage above 0
  // and below 0.85) drawn solid.
  static void make_broken_single_borders_solid(nimbel::common::TableObject& table);
  // Writes the table whose own rectangle starts at page row `first_row`, sheet column
  // `first_col`.
  static void write_table(VisualPageGrid& grid, const nimbel::common::TableObject& table,
                          int first_row, int first_col);
};

}  // namespace morvent::conversion::xlsx
