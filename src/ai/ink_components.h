#pragma once

#include <opencv2/core.hpp>

#include <array>

namespace morvent::utils {

// Building blocks for cleaning binary ink masks of text crops (8-bit, 0 or 255 per pixel);
// components are 8-connected.

// Clears the components that run across the whole crop as rules: one spanning the full width
// that is thinner than the tallest component spanning neither way, and one spanning the full
// height that is narrower than the widest such component. Then, when `seed` (in the mask's
// pixels) has area, clears every component whose bounding box does not overlap it. The mask is
// labelled once: clearing whole components leaves the others as they were.
void keep_seeded_ink(cv::Mat& mask, const cv::Rect& seed);

// Median B, G, R (the upper middle value for an even count) of the one-pixel border of `rect`:
// its top row, its bottom row and the end pixels of the rows between. A gray image gives its
// value to all three. Zeros for a rect without area, outside the image, or an image that is
// not 8-bit gray, BGR or BGRA.
std::array<double, 3> border_median_bgr(const cv::Mat& image, const cv::Rect& rect);

}  // namespace morvent::utils
