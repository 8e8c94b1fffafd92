#pragma once

#include "model/table_object.h"

namespace cv {
class Mat;
}  // namespace cv

// Grid repairs of rule-recognised tables laid out like the page in a spreadsheet.
namespace morvent::core {

// Splits every grid row in which most cells hold several stacked paragraphs into one row per
// paragraph; the grid boxes and border records are emptied for the caller to rebuild. A table
// with several coloured cells keeps its rows.
void normalize_multiline_table_rows(nimbel::common::TableObject& table);

// Mends a scanned table's cell grid within a small budget: a grid cell claimed by the cell above
// and the cell below goes to the side of the ruling line the raster shows, and an unclaimed one
// becomes a cell of its own. True when something was mended; on false the cells, paragraphs and
// colours are as they were. `scale` is page points per raster pixel (0 or 1: the same).
bool repair_small_scan_table_grid_anomalies(nimbel::common::TableObject& table, const cv::Mat& raster, float scale);

// Share (0..1) of dark pixels in the 3 pt high band around y from x1 to x2.
float scan_horizontal_line_ratio(const cv::Mat& raster, float scale, float x1, float x2, float y);

}  // namespace morvent::core
