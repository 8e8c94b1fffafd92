#pragma once

#include <opencv2/core.hpp>

namespace morvent::utils {

// Kernel of the opening that keeps horizontal rules of an image of `image_size`: a thirtieth of
// the width (integer division, at least 1) by 1 pixel.
cv::Size horizontal_rule_kernel(cv::Size image_size);
// The vertical counterpart: 1 pixel by a thirtieth of the height (at least 1).
cv::Size vertical_rule_kernel(cv::Size image_size);

// Masks (255 on rule pixels) of the horizontal and vertical ruling lines of an 8-bit gray, BGR
// or BGRA image: dark ink against its 15 x 15 local mean, opened with the kernels above.
// False, with the masks untouched, for an empty image or any other type.
bool extract_rule_masks(const cv::Mat& image, cv::Mat& horizontal, cv::Mat& vertical);

}  // namespace morvent::utils
