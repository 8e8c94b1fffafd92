#pragma once

#include <opencv2/core.hpp>

#include <vector>

namespace morvent::utils {

// The PNG bytes `ImageCodecs::encode(".png", pixels, png)` gives; pixels encoded lately (in any
// conversion of the process) take the bytes encoded then. A document repeats a raster often (the
// same rule or frame on every page), and encoding one costs far more than recognising it. The
// encodings kept are small and few, so the memory they hold stays small.
bool encode_png_reusing_recent(const cv::Mat& pixels, std::vector<unsigned char>& png);

}  // namespace morvent::utils
