/*
 * Turns a rectangle with fractional edges into a window of whole pixels, either borrowed from the
 * matrix or copied.
 */
#include <algorithm>
#include <cmath>

#include <opencv2/core.hpp>

#include "utils/vel_cv_utils.h"

namespace morvent::utils {

cv::Mat VelCVUtils::image_crop_view(const cv::Mat& matrix, const nimbel::common::Rect& rect) {
  if (matrix.empty() || !rect.valid(0.0f) || !std::isfinite(rect.right) || !std::isfinite(rect.bottom)) return {};
  // Edges round outward, so partly covered pixels stay in: 1.2 to 3.5 becomes columns 1 to 3, a
  // width of 3.
  const double left = std::floor(rect.left);
  const double top = std::floor(rect.top);
  const double right = std::min<double>(std::ceil(rect.right), matrix.cols);
  const double bottom = std::min<double>(std::ceil(rect.bottom), matrix.rows);
  if (!(right > left && bottom > top)) return {};
  const cv::Rect window(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                        static_cast<int>(bottom - top));
  return matrix(window);
}

cv::Mat VelCVUtils::image_crop(const cv::Mat& matrix, const nimbel::common::Rect& rect) {
  // The clone owns its pixels, so later changes to the source do not reach it.
  return image_crop_view(matrix, rect).clone();
}

}  // namespace morvent::utils
