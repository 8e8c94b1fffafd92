#pragma once

#include <vector>

#include "model/geometry.h"

namespace cv {
class Mat;
}

namespace veltable::detail {

// Cell boxes of a ruled table's ink image (lines 255): the boxes of its outer and hole contours,
// without slivers, the whole-table contour and the strokes nested inside cells, in reading order.
std::vector<nimbel::common::Rect> std_cell_boxes(const cv::Mat& binary);

}  // namespace veltable::detail
