#pragma once

#include <cstdint>

namespace cv {
class Mat;
}

namespace morvent::base {

// Whether some pixel of a BGRA raster has alpha `least` or more, read in place up to the first.
bool has_alpha_at_least(const cv::Mat& bgra, std::uint8_t least);

}  // namespace morvent::base
