#pragma once

#include <vector>

#include "model/geometry.h"
#include "model/table_object.h"

namespace cv {
class Mat;
}

namespace veltable {

// Grids of ruled tables: enclosed cell areas of the binarised crop become cells.
class RuledTableRecognizer {
 public:
  // Fills `table` (whose rect is set, in page points) from a crop with one pixel per point:
  // rows, columns, sizes and cells in page coordinates, type 2. False for an empty crop, fewer
  // than two cell contours or a grid that fails the cell check; `table` may then hold a partial
  // grid.
  static bool predict_std_table(const cv::Mat& image, nimbel::common::TableObject& table);

  // Row and column boundaries from table-local cell boxes, then one cell per box in the given
  // order; sizes from the boundaries. Appends to the table's cells.
  static void parse_table_cells(const std::vector<nimbel::common::Rect>& cell_rects,
                                nimbel::common::TableObject& table);
};

}  // namespace veltable
