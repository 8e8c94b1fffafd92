#pragma once

#include "model/geometry.h"

#include <opencv2/core.hpp>

#include <vector>

namespace nimbel::common {
struct TableObject;
}  // namespace nimbel::common

namespace morvent::utils {

// Lines and table grids drawn onto an image for inspection: 1 pixel, anti-aliased, every
// coordinate shifted by the offset of its axis and rounded half away from zero. Nothing is
// drawn on an empty image.
class GridDrawing {
 public:
  static void draw_line_segments(cv::Mat& image, const std::vector<nimbel::common::Line>& lines,
                                 const cv::Scalar& color, float offset_x, float offset_y);
  // The table's row and column grid lines when it has any; else a grid built from its row
  // heights and column widths from the offset point; else its cell rectangles.
  static void draw_table_grid(cv::Mat& image, const nimbel::common::TableObject& table, float offset_x,
                              float offset_y);
};

}  // namespace morvent::utils
