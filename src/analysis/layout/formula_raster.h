#pragma once

#include <vector>

#include <opencv2/core.hpp>

#include "model/geometry.h"

namespace morvent::core {

// Gives `raster` (8-bit BGR, as drawn) the pixels that `VelCVUtils::jpeg_round_trip` of the whole
// raster would have inside each of `windows` (raster pixels; empty, invalid and outside parts are
// left out), by taking only block-aligned areas around them through the JPEG. Pixels away from
// the windows may stay as drawn. False, with `raster` as it was, when the JPEG cannot be made.
bool jpeg_round_trip_within(cv::Mat& raster, const std::vector<nimbel::common::Rect>& windows);

}  // namespace morvent::core
