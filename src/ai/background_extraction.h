#pragma once

#include "model/geometry.h"

#include <opencv2/core.hpp>

#include <vector>

namespace morvent::utils {

// The background of an OCR page: its text painted over by inpainting, its ruling lines kept.
class BackgroundExtraction {
 public:
  // A BGR copy of the page raster with the text of every group (the glyph boxes of one span, in
  // raster pixels; invalid boxes skipped) inpainted, group by group in order, each within a
  // padded region around the group's box. The input itself (not copied) for an empty image,
  // no groups, or an image that is not 8-bit BGR or BGRA.
  static cv::Mat extract_background(const cv::Mat& image,
                                    const std::vector<std::vector<nimbel::common::Rect>>& groups);
  // The same with every rect a group of its own.
  static cv::Mat extract_background(const cv::Mat& image, const std::vector<nimbel::common::Rect>& rects);
};

}  // namespace morvent::utils
