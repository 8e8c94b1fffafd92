#include "utils/image_colors.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <cstdint>
#include <cstdlib>
#include <thread>
#include <vector>

namespace morvent::utils {
namespace {

using nimbel::common::Color;

// Within `tolerance` per channel (the HSV round trip truncates hue and values).
void expect_near(const Color& actual, const Color& expected, int tolerance, const char* name) {
  EXPECT_LE(std::abs(actual.r - expected.r), tolerance) << name;
  EXPECT_LE(std::abs(actual.g - expected.g), tolerance) << name;
  EXPECT_LE(std::abs(actual.b - expected.b), tolerance) << name;
  EXPECT_EQ(actual.a, 255) << name;
}

// A 40 x 30 image, three quarters blue (B 200) with a red block and some noise.
cv::Mat mostly_blue(int channels) {
  cv::Mat image(30, 40, CV_8UC3, cv::Scalar(200, 40, 30));
  image(cv::Rect(0, 0, 20, 15)).setTo(cv::Scalar(20, 30, 220));
  cv::RNG noise(7);
  for (int i = 0; i < 60; ++i) image.at<cv::Vec3b>(noise.uniform(0, 30), noise.uniform(0, 40)) = {0, 250, 0};
  if (channels == 4) cv::cvtColor(image, image, cv::COLOR_BGR2BGRA);
  return image;
}

// The image blown up by a whole factor, each pixel a block (a region far over the cluster samples).
cv::Mat blown_up(const cv::Mat& image, int factor) {
  cv::Mat large;
  cv::resize(image, large, {}, factor, factor, cv::INTER_NEAREST);
  return large;
}

TEST(ImageColors, MainColourIsTheLargestCluster) {
  struct Case {
    const char* name;
    cv::Mat image;
    Color expected;
    int tolerance;
  } const cases[] = {
      {"one BGR pixel", cv::Mat(1, 1, CV_8UC3, cv::Scalar(60, 120, 180)), {180, 120, 60, 255}, 4},
      {"BGR mostly blue", mostly_blue(3), {30, 40, 200, 255}, 4},
      {"BGRA mostly blue", mostly_blue(4), {30, 40, 200, 255}, 4},
      {"large BGRA mostly blue", blown_up(mostly_blue(4), 20), {30, 40, 200, 255}, 4},
      {"empty", cv::Mat(), {0, 0, 0, 255}, 0},
      {"gray is not measured", cv::Mat(4, 4, CV_8UC1, cv::Scalar(90)), {0, 0, 0, 255}, 0},
      {"two channels are not measured", cv::Mat(4, 4, CV_8UC2, cv::Scalar(90, 90)), {0, 0, 0, 255}, 0},
  };
  for (const Case& c : cases)
    expect_near(ImageColors::get_main_color(c.image), c.expected, c.tolerance, c.name);
}

TEST(ImageColors, MainColourIsStableAndLeavesTheThreadGeneratorAlone) {
  cv::Mat image(24, 24, CV_8UC3);
  cv::RNG(11).fill(image, cv::RNG::UNIFORM, 0, 256);
  const Color first = ImageColors::get_main_color(image);
  std::thread([&] {  // a new thread clusters again: its cache of colours is empty
    cv::theRNG().state = 42;
    for (int i = 0; i < 5; ++i) (void)cv::theRNG().next();
    const std::uint64_t state_before = cv::theRNG().state;
    const Color second = ImageColors::get_main_color(image);
    EXPECT_EQ(cv::theRNG().state, state_before);
    EXPECT_EQ(first, second);
  }).join();
}

// The colour of each image as a thread with an empty cache measures it.
std::vector<Color> cold_colours(const std::vector<cv::Mat>& images) {
  std::vector<Color> colours;
  for (const cv::Mat& image : images) {
    std::thread([&] { colours.push_back(ImageColors::get_main_color(image)); }).join();
  }
  return colours;
}

TEST(ImageColors, RememberedColoursAreThoseOfTheirOwnPixels) {
  std::vector<cv::Mat> images;
  for (int i = 0; i < 200; ++i) {  // more crops than a thread keeps
    cv::Mat image(8, 6 + i % 3, CV_8UC3);
    cv::RNG(static_cast<std::uint64_t>(i) + 1).fill(image, cv::RNG::UNIFORM, 0, 256);
    images.push_back(image);
  }
  cv::Mat page(40, 40, CV_8UC3);
  cv::RNG(5).fill(page, cv::RNG::UNIFORM, 0, 256);
  images.push_back(page(cv::Rect(3, 5, 9, 7)));  // a view: its rows are not contiguous
  images.push_back(page(cv::Rect(3, 5, 9, 7)).clone());
  images.push_back(page(cv::Rect(4, 5, 9, 7)));
  const std::vector<Color> expected = cold_colours(images);
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < images.size(); ++i) {
      EXPECT_EQ(ImageColors::get_main_color(images[i]), expected[i]) << "pass " << pass << ", image " << i;
    }
  }
}

TEST(ImageColors, ScanCellBackgroundIsTheMeanOfTheLightPixels) {
  cv::Mat cell(20, 40, CV_8UC3, cv::Scalar(230, 240, 250));
  cv::putText(cell, "ab", {2, 16}, cv::FONT_HERSHEY_SIMPLEX, 0.6, cv::Scalar(10, 10, 10), 2);
  cv::Mat bgra;
  cv::cvtColor(cell, bgra, cv::COLOR_BGR2BGRA);
  struct Case {
    const char* name;
    cv::Mat image;
    Color expected;
  } const cases[] = {
      {"text on a light cell", cell, {250, 240, 230, 255}},
      {"BGRA", bgra, {250, 240, 230, 255}},
      {"uniform: the mean of all", cv::Mat(5, 5, CV_8UC3, cv::Scalar(100, 50, 25)), {25, 50, 100, 255}},
      {"gray", cv::Mat(5, 5, CV_8UC1, cv::Scalar(77)), {77, 77, 77, 255}},
      {"empty", cv::Mat(), {255, 255, 255, 255}},
      {"two channels", cv::Mat(5, 5, CV_8UC2, cv::Scalar(1, 2)), {255, 255, 255, 255}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ImageColors::sample_scan_cell_background(c.image), c.expected) << c.name;
}

}  // namespace
}  // namespace morvent::utils
