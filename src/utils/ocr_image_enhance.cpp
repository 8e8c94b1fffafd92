/*
 * Returns a matrix with its own pixels: doubled for small images, a plain copy otherwise.
 */
#include "utils/ocr_image_enhance.h"

#include <algorithm>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

namespace morvent::utils {

cv::Mat OcrImageEnhance::enhanceImageForOCR(const cv::Mat& image) {
  // 49x20 becomes 98x40, while 50x20 keeps its size; empty images leave before cv::resize, which
  // rejects them.
  if (image.empty() || std::max(image.rows, image.cols) >= kMinOcrSide) return image.clone();
  cv::Mat enlarged;
  cv::resize(image, enlarged, cv::Size(image.cols * 2, image.rows * 2), 0, 0, cv::INTER_CUBIC);
  return enlarged;
}

}  // namespace morvent::utils
