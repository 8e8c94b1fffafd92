#pragma once

#include <vector>

#include <opencv2/core.hpp>

namespace morvent::core {

// The pixel boxes of the 8-connected components of a binary 8-bit image, in the order a
// labelling of the whole image numbers them. Only the box around the ink is labelled, so the
// label plane (four bytes a pixel) covers the ink, not the page.
std::vector<cv::Rect> ink_component_boxes(const cv::Mat& ink);

}  // namespace morvent::core
