/*
 * Makes an image gray, marks its dark ink by a local threshold and opens the result twice, with a
 * flat and an upright kernel, to keep long runs in either direction.
 */
#include "utils/rule_masks.h"

#include "utils/gray_image.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>

namespace morvent::utils {
namespace {

// A rule is at least this fraction of the image's width (or height) long.
constexpr int kRuleLengthDivisor = 30;
constexpr int kInkBlockSize = 15;
constexpr double kInkAboveMean = -2.0;

void open_with(const cv::Mat& binary, cv::Mat& opened, cv::Size kernel) {
  cv::morphologyEx(binary, opened, cv::MORPH_OPEN, cv::getStructuringElement(cv::MORPH_RECT, kernel));
}

}  // namespace

cv::Size horizontal_rule_kernel(cv::Size image_size) {
  // A width of 600 gives 20; below 30 the division gives 0, which is no usable kernel size.
  return {std::max(1, image_size.width / kRuleLengthDivisor), 1};
}

cv::Size vertical_rule_kernel(cv::Size image_size) {
  return {1, std::max(1, image_size.height / kRuleLengthDivisor)};
}

bool extract_rule_masks(const cv::Mat& image, cv::Mat& horizontal, cv::Mat& vertical) {
  cv::Mat gray;
  if (!to_gray(image, gray)) return false;
  cv::Mat binary;
  // Inverted, ink is bright. The negative constant puts the threshold 2 above the local mean, so
  // flat areas stay 0.
  cv::adaptiveThreshold(~gray, binary, 255, cv::ADAPTIVE_THRESH_MEAN_C, cv::THRESH_BINARY, kInkBlockSize,
                        kInkAboveMean);
  open_with(binary, horizontal, horizontal_rule_kernel(binary.size()));
  open_with(binary, vertical, vertical_rule_kernel(binary.size()));
  return true;
}

}  // namespace morvent::utils
