#include "pdf/raster_alpha.h"

#include <cstddef>

#include <opencv2/core.hpp>

namespace morvent::base {

bool has_alpha_at_least(const cv::Mat& bgra, std::uint8_t least) {
  for (int row = 0; row < bgra.rows; ++row) {
    const std::uint8_t* pixel = bgra.ptr<std::uint8_t>(row);
    const std::uint8_t* const end = pixel + static_cast<std::size_t>(bgra.cols) * 4;
    for (; pixel != end; pixel += 4) {
      if (pixel[3] >= least) return true;
    }
  }
  return false;
}

}  // namespace morvent::base
