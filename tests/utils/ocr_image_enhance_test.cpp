/*
 * Checks that enhanceImageForOCR doubles both sides of a small image and keeps its type, copies
 * one that needs no enlarging, and returns an empty matrix for an empty one.
 */
#include <gtest/gtest.h>
#include <opencv2/core.hpp>

#include "utils/ocr_image_enhance.h"

namespace morvent::utils {
namespace {

TEST(OcrImageEnhanceTest, SmallImagesAreDoubled) {
  const cv::Mat small(30, 40, CV_8UC3, cv::Scalar(10, 20, 30));  // 40 x 30 pixels
  const cv::Mat doubled = OcrImageEnhance::enhanceImageForOCR(small);
  EXPECT_EQ(doubled.cols, 80);
  EXPECT_EQ(doubled.rows, 60);
  EXPECT_EQ(doubled.type(), small.type());

  const cv::Mat wide(10, 50, CV_8UC1, cv::Scalar(7));
  const cv::Mat same = OcrImageEnhance::enhanceImageForOCR(wide);
  // At 50 pixels wide the size stays, although the height is only 10.
  EXPECT_EQ(same.size(), wide.size());
  EXPECT_NE(same.data, wide.data);  // a copy

  EXPECT_TRUE(OcrImageEnhance::enhanceImageForOCR(cv::Mat()).empty());
}

}  // namespace
}  // namespace morvent::utils
