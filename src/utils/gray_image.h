#pragma once

#include <opencv2/core.hpp>

namespace morvent::utils {

// `image` as one 8-bit gray channel: gray is taken as it is (not copied), BGR and BGRA are
// converted. False for an empty image, another depth or another channel count.
bool to_gray(const cv::Mat& image, cv::Mat& gray);

}  // namespace morvent::utils
