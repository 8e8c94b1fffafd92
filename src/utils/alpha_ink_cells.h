#pragma once

#include <optional>

#include <opencv2/core.hpp>

#include "model/image_object.h"

// The alpha ink of a 4-channel picture, kept when its pixels leave memory so that tests of ink in
// a window can mostly be answered without reading them back.
namespace morvent::utils {

struct AlphaInkSurvey {
  nimbel::common::ImageObject::AlphaInkBox box;
  nimbel::common::ImageObject::AlphaInkCells cells;
};

// The box and the cells (up to 32 per side) of the pixels whose alpha is not zero, read in one
// pass over the pixels; nothing for pixels that are not 4-channel 8-bit.
std::optional<AlphaInkSurvey> survey_alpha_ink(const cv::Mat& pixels);

// Whether any pixel of columns [x0, x1) and rows [y0, y1) has alpha ink, when the cells tell it
// exactly: no cell the window touches holds ink, or one holds ink in all its pixels, or one that
// lies wholly inside the window holds some. Nothing when only cells the window cuts hold some ink.
std::optional<bool> ink_by_cells(const nimbel::common::ImageObject::AlphaInkCells& cells, int x0, int x1, int y0,
                                 int y1);

}  // namespace morvent::utils
