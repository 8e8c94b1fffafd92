/*
 * Grows the last of a page's rows when content needs more height than they offer.
 */
#include "writers/spreadsheet/xlsx_visual_page_grid.h"

#include <algorithm>

namespace morvent::conversion::xlsx {

void VisualPageGrid::ensure_rows_height(int first, int last, float needed) {
  if (!(needed > 0.0f) || last < 0 || last >= static_cast<int>(row_heights.size())) return;
  float sum = 0.0f;
  for (int row = std::max(first, 0); row <= last; ++row) {
    sum += row_heights[static_cast<std::size_t>(row)];
  }
  if (needed <= sum) return;
  float& height = row_heights[static_cast<std::size_t>(last)];
  // Rows of 12 and 15 points asked for 40 lack 13, so the last becomes 28.
  height += needed - sum;
  writer.SetRowHeight(start_row + last, height);
}

}  // namespace morvent::conversion::xlsx
