#include "utils/image_colors.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <algorithm>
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

// The main colour of at most 4096 BGR pixels with every clustering attempt run: the reference
// for crops get_main_color settles after one attempt.
Color fully_clustered_colour(const cv::Mat& bgr) {
  cv::Mat hsv;
  cv::cvtColor(bgr, hsv, cv::COLOR_BGR2HSV);
  cv::Mat samples;
  hsv.reshape(3, hsv.rows * hsv.cols).convertTo(samples, CV_32FC3);
  const int clusters = std::min(samples.rows, 4);
  cv::Mat labels;
  cv::Mat centres;
  const std::uint64_t saved = cv::theRNG().state;
  cv::theRNG().state = 0x5DEECE66D;  // the seed of every main-colour clustering
  cv::kmeans(samples, clusters, labels,
             cv::TermCriteria(cv::TermCriteria::COUNT + cv::TermCriteria::EPS, 10, 1.0), clusters,
             cv::KMEANS_PP_CENTERS, centres);
  cv::theRNG().state = saved;
  std::vector<int> counts(static_cast<std::size_t>(clusters), 0);
  for (int i = 0; i < labels.rows; ++i) ++counts[static_cast<std::size_t>(labels.at<int>(i))];
  int best = 0;
  for (int k = 1; k < clusters; ++k) {
    if (counts[static_cast<std::size_t>(k)] >= counts[static_cast<std::size_t>(best)]) best = k;
  }
  const float* centre = centres.ptr<float>(best);
  cv::Mat pixel(1, 1, CV_8UC3,
                cv::Scalar(static_cast<int>(centre[0]), static_cast<int>(centre[1]), static_cast<int>(centre[2])));
  cv::cvtColor(pixel, pixel, cv::COLOR_HSV2BGR);
  const cv::Vec3b out = pixel.at<cv::Vec3b>(0, 0);
  return {out[2], out[1], out[0], 255};
}

// A crop of random size filled with up to `values` colours of a small palette (so that values
// repeat across crops and near-equal ones meet), in random blocks.
cv::Mat few_valued_crop(cv::RNG& random, int values) {
  static const cv::Scalar kPalette[] = {{255, 255, 255}, {7, 7, 7},      {251, 251, 251}, {200, 40, 30},
                                        {0, 0, 254},     {128, 128, 128}, {30, 200, 199}, {1, 2, 3}};
  cv::Mat crop(random.uniform(1, 65), random.uniform(1, 65), CV_8UC3, kPalette[random.uniform(0, 8)]);
  for (int v = 1; v < values; ++v) {
    const int x = random.uniform(0, crop.cols);
    const int y = random.uniform(0, crop.rows);
    const cv::Rect block(x, y, random.uniform(1, crop.cols - x + 1), random.uniform(1, crop.rows - y + 1));
    crop(block).setTo(kPalette[random.uniform(0, 8)]);
  }
  return crop;
}

// Whether one BGR value takes more than half of the pixels.
bool has_majority_value(const cv::Mat& bgr) {
  std::vector<cv::Vec3b> pixels(bgr.begin<cv::Vec3b>(), bgr.end<cv::Vec3b>());
  return std::any_of(pixels.begin(), pixels.end(), [&](const cv::Vec3b& p) {
    return 2 * std::count(pixels.begin(), pixels.end(), p) > static_cast<long>(pixels.size());
  });
}

TEST(ImageColors, FewValuedCropsTakeTheColourOfEveryClusteringAttempt) {
  cv::RNG random(3);
  for (int i = 0; i < 240; ++i) {
    cv::Mat crop = few_valued_crop(random, 1 + i % 5);
    if (i % 6 == 5) random.fill(crop, cv::RNG::UNIFORM, 0, 256);  // noise: every attempt counts
    if (has_majority_value(crop)) continue;  // settled without clustering
    const Color expected = fully_clustered_colour(crop);
    Color actual{};
    std::thread([&] { actual = ImageColors::get_main_color(crop); }).join();  // an empty cache
    EXPECT_EQ(actual, expected) << "crop " << i << ", " << crop.rows << " x " << crop.cols;
  }
}

// A white or pink cell of 37 x 73 pixels inside one-pixel rules with anti-aliased ends.
cv::Mat ruled_cell(const cv::Scalar& fill) {
  cv::Mat cell(37, 73, CV_8UC3, fill);
  cell.row(0).setTo(cv::Scalar(203, 192, 255));
  cell.row(36).setTo(cv::Scalar(206, 196, 255));
  cell.col(0).setTo(cv::Scalar(207, 197, 255));
  cell.col(72).setTo(cv::Scalar(212, 203, 255));
  cell.col(1).setTo(cv::Scalar(249, 248, 255));
  return cell;
}

// The cell with four channels; its left half's alpha is 0, which the colour does not read.
cv::Mat ruled_cell_with_alpha(const cv::Scalar& fill) {
  cv::Mat cell;
  cv::cvtColor(ruled_cell(fill), cell, cv::COLOR_BGR2BGRA);
  std::vector<cv::Mat> planes;
  cv::split(cell, planes);
  planes[3](cv::Rect(0, 0, cell.cols / 2, cell.rows)).setTo(0);
  cv::merge(planes, cell);
  return cell;
}

// The cell with dark ink across its middle rows: the middle row's colour is not the majority.
cv::Mat inked_middle(cv::Mat cell) {
  cell.rowRange(cell.rows / 2 - 3, cell.rows / 2 + 3).setTo(cv::Scalar::all(20));
  return cell;
}

TEST(ImageColors, MostPixelsOfOneValueGiveThatValue) {
  struct Case {
    const char* name;
    cv::Mat image;
    Color expected;
  } const cases[] = {
      {"white cell", ruled_cell({255, 255, 255}), {255, 255, 255, 255}},
      {"pink cell", ruled_cell({203, 192, 255}), {255, 192, 203, 255}},
      {"4096 samples of one value", cv::Mat(64, 64, CV_8UC3, cv::Scalar(251, 251, 251)), {251, 251, 251, 255}},
      {"BGRA pink cell, alpha of two values", ruled_cell_with_alpha({203, 192, 255}), {255, 192, 203, 255}},
      {"large BGRA pink cell", blown_up(ruled_cell_with_alpha({203, 192, 255}), 3), {255, 192, 203, 255}},
      {"pink cell with its middle rows inked", inked_middle(ruled_cell({203, 192, 255})),
       {255, 192, 203, 255}},
      {"BGRA cell with its middle rows inked", inked_middle(ruled_cell_with_alpha({203, 192, 255})),
       {255, 192, 203, 255}},
  };
  for (const Case& c : cases) EXPECT_EQ(ImageColors::get_main_color(c.image), c.expected) << c.name;
  cv::Mat halves(2, 2, CV_8UC3, cv::Scalar(255, 255, 255));  // no majority: clustered
  halves.row(1).setTo(cv::Scalar(0, 0, 0));
  EXPECT_EQ(ImageColors::get_main_color(halves), fully_clustered_colour(halves));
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
