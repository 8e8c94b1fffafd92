#pragma once

#include "model/geometry.h"

#include <opencv2/core.hpp>

#include <optional>

namespace morvent::base {

// The raster crop around a garbled span's box (points) for re-reading it, with `g` raster
// pixels per point; none when the crop comes out empty (a span outside the raster).
std::optional<cv::Rect> garbled_span_crop(const nimbel::common::Rect& box, float g, const cv::Size& raster);

}  // namespace morvent::base
