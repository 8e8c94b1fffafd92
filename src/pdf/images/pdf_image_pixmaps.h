#pragma once

#include <vector>

#include <opencv2/core.hpp>

#include "pdf/images/image_like.h"

namespace morvent::base {

// False for an empty raster, true for fewer than four channels, else whether the largest
// alpha is at least a tenth of 255.
bool image_pixmap_paints_visible_ink(const cv::Mat& raster);
// A continuous copy of the raster's pixels inside `roi` (cut at the raster's edges); empty
// when nothing is left. `group` only names what the crop is for.
cv::Mat make_roi_pixmap(const cv::Mat& page_raster, const std::vector<ImageLike>& group,
                        const cv::Rect& roi);

}  // namespace morvent::base
