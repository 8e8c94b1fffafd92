#pragma once

#include <vector>

#include "model/geometry.h"

namespace cv {
class Mat;
}

namespace veltable::detail {

// Snaps the outermost cell edges to 0 and to the rounded target size when the cells exactly fill
// the frame drawn on `frame_mask` (8-bit, one channel); false, with the boxes unchanged,
// otherwise.
bool normalize_standard_cell_contours_for_frame(const cv::Mat& frame_mask, int frame_thickness,
                                                float target_width, float target_height,
                                                std::vector<nimbel::common::Rect>& cell_rects);

}  // namespace veltable::detail
