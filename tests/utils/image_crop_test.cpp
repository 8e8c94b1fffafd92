/*
 * Checks that VelCVUtils::image_crop and image_crop_view cut the same window out of a matrix, one
 * as a copy and the other as a view on the same pixels.
 */
#include <gtest/gtest.h>
#include <opencv2/core.hpp>

#include "utils/vel_cv_utils.h"

namespace morvent::utils {
namespace {

using nimbel::common::Rect;

// A 6 x 8 single-channel matrix whose pixel (x, y) holds 10 * y + x.
cv::Mat numbered() {
  // The largest value is 10 * 5 + 7 = 57, so each pixel is unique and a shifted window cannot
  // pass.
  cv::Mat matrix(6, 8, CV_8UC1);
  for (int y = 0; y < matrix.rows; ++y) {
    for (int x = 0; x < matrix.cols; ++x) matrix.at<uchar>(y, x) = static_cast<uchar>(10 * y + x);
  }
  return matrix;
}

TEST(ImageCrop, CopyAndViewCoverTheSameRoundedClampedWindow) {
  struct Case {
    const char* name;
    // Holds left, top, right and bottom, whereas window holds x, y, width and height: 1.5, 0.2,
    // 3.1, 1.9 widens to the edges 1, 0, 4, 2, a window of 3 x 2 at (1, 0).
    Rect rect;
    cv::Rect window;  // expected, in pixels; empty when nothing is left
  } const cases[] = {
      {"whole pixels", {1, 2, 4, 5}, {1, 2, 3, 3}},
      {"left and top down, right and bottom up", {1.5f, 0.2f, 3.1f, 1.9f}, {1, 0, 3, 2}},
      {"clamped to the matrix", {6, 4, 20, 30}, {6, 4, 2, 2}},
      {"outside", {9, 7, 12, 9}, {}},
      {"inverted", {4, 4, 2, 2}, {}},
  };
  const cv::Mat matrix = numbered();
  for (const Case& c : cases) {
    const cv::Mat copy = VelCVUtils::image_crop(matrix, c.rect);
    const cv::Mat view = VelCVUtils::image_crop_view(matrix, c.rect);
    if (c.window.empty()) {
      EXPECT_TRUE(copy.empty() && view.empty()) << c.name;
      continue;
    }
    ASSERT_EQ(copy.size(), c.window.size()) << c.name;
    ASSERT_EQ(view.size(), c.window.size()) << c.name;
    EXPECT_EQ(cv::norm(copy, matrix(c.window), cv::NORM_INF), 0.0) << c.name;
    EXPECT_EQ(cv::norm(view, matrix(c.window), cv::NORM_INF), 0.0) << c.name;
    // matrix(c.window) is only a header on the matrix, so its data pointer is the address of the
    // window's first pixel.
    EXPECT_NE(copy.data, matrix(c.window).data) << c.name << ": the copy owns its pixels";
    EXPECT_EQ(view.data, matrix(c.window).data) << c.name << ": the view shares the matrix's";
  }
}

}  // namespace
}  // namespace morvent::utils
