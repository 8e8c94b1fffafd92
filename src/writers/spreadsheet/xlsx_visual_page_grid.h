#pragma once

// What the writes of one visual sheet page share: the writer, the page's column and row
// boundaries, the row heights that later writes may grow, the backgrounds, the table spans and
// the page's text markers with their placements.

#include <unordered_map>
#include <vector>

#include "writers/spreadsheet/vel_xlsx.h"
#include "writers/spreadsheet/xlsx_row_band_boxes.h"
#include "writers/spreadsheet/xlsx_visual_background.h"
#include "writers/spreadsheet/xlsx_visual_markers.h"
#include "writers/spreadsheet/xlsx_visual_text_height.h"

namespace morvent::conversion::xlsx {

// Page rows and sheet columns a rectangle covers, all inclusive.
struct VisualTableGridSpan {
  int first_row = 0;
  int last_row = 0;
  int first_col = 0;
  int last_col = 0;
};

struct VisualPageGrid {
  VisualPageGrid(velxlsx::VELXlsx& sheet, int first_sheet_row)
      : writer(sheet), start_row(first_sheet_row) {}

  velxlsx::VELXlsx& writer;
  int start_row = 0;                    // sheet row of page row 0
  std::vector<float> columns;           // x boundaries; sheet column k spans k and k + 1
  std::vector<float> rows;              // y boundaries; page row k spans k and k + 1
  std::vector<float> row_heights;       // points, one per page row
  RowBandBoxes band_rects;  // row bands of single-line text
  std::vector<VisualBackground> backgrounds;
  std::vector<VisualTableGridSpan> table_spans;
  std::vector<XlsxVisualTextMarker> markers;
  std::unordered_map<const XlsxVisualTextMarker*, XlsxTextMarkerPlacement> placements;
  VisualFontMetricsResolver resolver;

  XlsxTextMarkerContext marker_context() { return {row_heights, markers, placements}; }
  // Grows page row `last` so that rows [first, last] are at least `needed` points high; nothing
  // for a height that is not positive or a last row outside the page.
  void ensure_rows_height(int first, int last, float needed);
};

}  // namespace morvent::conversion::xlsx
