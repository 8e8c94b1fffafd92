#pragma once

#include <opencv2/core.hpp>

#include "ordaxis/sdk.h"

namespace ordaxis {

// A BGR copy of a checked record's pixels (gray and BGRA converted).
cv::Mat image_to_bgr(const ox_image& image);
// Fills `image` with a copy of an 8-bit BGR matrix, which the library then owns; OX_OK or
// OX_OUT_OF_MEMORY.
int bgr_to_image(const cv::Mat& bgr, ox_image* image);

}  // namespace ordaxis
