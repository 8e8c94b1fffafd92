/*
 * Checks how mat_to_image_object packs a matrix's pixels into an ImageObject without row gaps, and
 * that a refused matrix leaves the target as it was.
 */
#include <gtest/gtest.h>

#include <opencv2/core.hpp>

#include "utils/vel_cv_utils.h"

namespace morvent::test {
namespace {

using nimbel::common::ImageObject;
using utils::VelCVUtils;

TEST(ImageFromMatTest, CopiesPixelsOfARegionRowByRow) {
  cv::Mat whole(4, 4, CV_8UC3);
  for (int y = 0; y < 4; ++y) {
    // The blue value numbers the pixels, so a misplaced one can be recognised: (2,1) gets 1 * 4 +
    // 2 = 6.
    for (int x = 0; x < 4; ++x) whole.at<cv::Vec3b>(y, x) = cv::Vec3b(y * 4 + x, 0, 0);
  }
  const cv::Mat region = whole(cv::Rect(1, 1, 2, 2));  // rows share the parent's stride
  ImageObject image;
  // Rows of the region are 12 bytes apart but hold only 6, so one block copy would pick up
  // neighbouring pixels.
  ASSERT_TRUE(VelCVUtils::mat_to_image_object(region, image, {0, 0, 0, 0}));
  EXPECT_EQ(image.width, 2);
  EXPECT_EQ(image.height, 2);
  EXPECT_EQ(image.channels, 3);
  // Pixels (1,1), (2,1), (1,2), (2,2) of the whole: blue values 5, 6, 9, 10.
  EXPECT_EQ(image.pixels, (std::vector<uint8_t>{5, 0, 0, 6, 0, 0, 9, 0, 0, 10, 0, 0}));
  EXPECT_TRUE(image.rect.is_zero());  // a zero rectangle is not valid, so not stored

  ASSERT_TRUE(VelCVUtils::mat_to_image_object(region, image, {1, 2, 3, 4}));
  EXPECT_EQ(image.rect.right, 3);
}

TEST(ImageFromMatTest, RejectsEmptyAndOtherTypes) {
  ImageObject image;
  // A marker value: it must survive the three refused calls.
  image.width = 9;
  EXPECT_FALSE(VelCVUtils::mat_to_image_object(cv::Mat(), image, {0, 0, 1, 1}));
  EXPECT_FALSE(VelCVUtils::mat_to_image_object(cv::Mat(2, 2, CV_32FC1), image, {0, 0, 1, 1}));
  EXPECT_FALSE(VelCVUtils::mat_to_image_object(cv::Mat(2, 2, CV_8UC2), image, {0, 0, 1, 1}));
  EXPECT_EQ(image.width, 9);
  EXPECT_TRUE(image.pixels.empty());
  EXPECT_TRUE(image.rect.is_zero());
}

}  // namespace
}  // namespace morvent::test
