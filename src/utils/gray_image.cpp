/*
 * Turns an 8-bit image into one gray channel, choosing the conversion by channel count; when it
 * returns false, `gray` still holds what it held before.
 */
#include "utils/gray_image.h"

#include <opencv2/imgproc.hpp>

namespace morvent::utils {

bool to_gray(const cv::Mat& image, cv::Mat& gray) {
  if (image.empty() || image.depth() != CV_8U) return false;
  switch (image.channels()) {
    case 1:
      gray = image;
      return true;
    case 3:
      cv::cvtColor(image, gray, cv::COLOR_BGR2GRAY);
      return true;
    case 4:
      cv::cvtColor(image, gray, cv::COLOR_BGRA2GRAY);
      return true;
    default:
      return false;
  }
}

}  // namespace morvent::utils
