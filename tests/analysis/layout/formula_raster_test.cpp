#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "analysis/layout/formula_raster.h"
#include "utils/vel_cv_utils.h"

namespace morvent::core {
namespace {

using nimbel::common::Rect;

// A page-like raster: white ground, coloured bars and glyph-like strokes, some noise.
cv::Mat drawn_raster(std::mt19937& rng, int width, int height) {
  cv::Mat raster(height, width, CV_8UC3, cv::Scalar(255, 255, 255));
  std::uniform_int_distribution<int> x(0, width - 1), y(0, height - 1), c(0, 255);
  for (int i = 0; i < 40; ++i) {
    const cv::Point a(x(rng), y(rng)), b(x(rng), y(rng));
    cv::line(raster, a, b, cv::Scalar(c(rng), c(rng), c(rng)), 1 + c(rng) % 3, cv::LINE_AA);
  }
  for (int i = 0; i < 6; ++i) {
    cv::rectangle(raster, cv::Rect(x(rng), y(rng), 1 + c(rng) / 4, 1 + c(rng) / 8), cv::Scalar(c(rng), c(rng), c(rng)),
                  cv::FILLED);
  }
  cv::Mat noise(height, width, CV_8UC3);
  cv::randu(noise, 0, 12);
  raster -= noise;
  return raster;
}

Rect random_window(std::mt19937& rng, int width, int height) {
  std::uniform_real_distribution<float> fx(-20.0f, width + 20.0f), fy(-20.0f, height + 20.0f), size(0.5f, 140.0f);
  const float left = fx(rng), top = fy(rng);
  return {left, top, left + size(rng), top + size(rng) / 2};
}

// Pixels of `a` and `b` inside the window as a crop cuts it.
bool same_inside(const cv::Mat& a, const cv::Mat& b, const Rect& window) {
  const cv::Mat left = utils::VelCVUtils::image_crop_view(a, window);
  const cv::Mat right = utils::VelCVUtils::image_crop_view(b, window);
  if (left.empty() || right.empty()) return left.empty() && right.empty();
  return cv::norm(left, right, cv::NORM_INF) == 0.0;
}

// Inside every window the raster gets exactly the whole raster's JPEG round trip, for windows
// anywhere (on the edges, across them, apart or overlapping, at fractional pixels) on rasters whose
// sides are no block multiples.
TEST(FormulaRasterTest, WindowsGetTheWholeRoundTripsPixels) {
  std::mt19937 rng(20261220);
  for (int round = 0; round < 60; ++round) {
    std::uniform_int_distribution<int> side(17, 420);
    const int width = side(rng), height = side(rng);
    const cv::Mat drawn = drawn_raster(rng, width, height);
    const cv::Mat whole = utils::VelCVUtils::jpeg_round_trip(drawn);
    std::vector<Rect> windows;
    for (int i = 0; i < 1 + round % 3; ++i) windows.push_back(random_window(rng, width, height));
    if (round % 7 == 0) windows.push_back({0.0f, 0.0f, 3.0f, 3.0f});
    if (round % 7 == 1) windows.push_back({width - 2.5f, height - 1.5f, width + 0.0f, height + 0.0f});
    cv::Mat raster = drawn.clone();
    ASSERT_TRUE(jpeg_round_trip_within(raster, windows));
    for (const Rect& window : windows) {
      EXPECT_TRUE(same_inside(raster, whole, window)) << "round " << round << " window " << window.left << ","
                                                      << window.top << " " << window.right << "," << window.bottom;
    }
  }
}

// Windows with nothing in the raster leave it as drawn.
TEST(FormulaRasterTest, WindowsOutsideTheRasterLeaveItAsDrawn) {
  std::mt19937 rng(7);
  const cv::Mat drawn = drawn_raster(rng, 100, 80);
  cv::Mat raster = drawn.clone();
  const std::vector<Rect> windows = {{200, 10, 240, 30}, {10, -50, 40, -10}, {NAN, 0, 10, 10}, {5, 5, 5, 9}};
  ASSERT_TRUE(jpeg_round_trip_within(raster, windows));
  EXPECT_EQ(cv::norm(raster, drawn, cv::NORM_INF), 0.0);
}

}  // namespace
}  // namespace morvent::core
