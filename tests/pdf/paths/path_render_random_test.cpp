/*
 * Draws random paths from fixed seeds to test the rasteriser's limits and its use from several
 * threads. The first test feeds it malformed commands, styles, boxes and scales and checks only
 * the pixel type and the byte budget of what comes back. The second draws one valid group on the
 * main thread and then on four threads at once, and expects identical pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <thread>
#include <vector>

#include <opencv2/core.hpp>

#include "path_builders.h"
#include "pdf/paths/path_render.h"

namespace morvent::test {
namespace {

using base::PDFPathRender;
using nimbel::common::PathGroup;

// Coordinates mostly on a small page, sometimes far off it or not finite.
float random_coordinate(std::mt19937& random) {
  const float specials[] = {NAN, INFINITY, -INFINITY, 1e30f, -1e30f, 1e7f, -0.0f};
  // One coordinate in twenty is special: not finite, far off the page, or a zero with its sign bit
  // set.
  if (random() % 20 == 0) return specials[random() % std::size(specials)];
  return std::uniform_real_distribution<float>(-20.0f, 120.0f)(random);
}

PathObject random_path(std::mt19937& random) {
  PathObject path;
  const int commands = static_cast<int>(random() % 12);
  for (int i = 0; i < commands; ++i) {
    PathCommand command;
    command.type = static_cast<ShapeType>(5 + random() % 8);  // 5..12: valid and invalid kinds
    const std::size_t points = random() % 5;                  // right and wrong point counts
    for (std::size_t p = 0; p < points; ++p) {
      command.points.push_back({random_coordinate(random), random_coordinate(random)});
    }
    path.commands.push_back(command);
  }
  path.has_fill = random() % 2;
  // Red and alpha run from -20 to 279 and so overshoot the range 0 to 255 at both ends.
  path.fill_color = {static_cast<int>(random() % 300) - 20, 10, 200,
                     static_cast<int>(random() % 300) - 20};
  path.even_odd_fill = random() % 2;
  path.has_stroke = random() % 2;
  path.stroke_color = {0, 0, 0, static_cast<int>(random() % 256)};
  // Dividing an ordinary coordinate by ten gives widths from -2 to 12, so negative widths occur as
  // well as the NaN drawn once in eight.
  path.stroke_width = random() % 8 == 0 ? NAN : random_coordinate(random) / 10.0f;
  // PDF defines cap and join styles 0 to 2, so a 3 here is invalid.
  path.line_cap = static_cast<int>(random() % 4);
  path.line_join = static_cast<int>(random() % 4);
  path.miter_limit = random() % 8 == 0 ? -1.0f : 10.0f;
  if (random() % 3 == 0) {
    // Dash lengths and phase may be negative, infinite or NaN.
    path.dash_array = {random_coordinate(random) / 10.0f, random_coordinate(random) / 10.0f};
    path.dash_phase = random_coordinate(random);
  }
  return path;
}

TEST(PathRenderRandomTest, MalformedPathsNeverBreakTheRaster) {
  std::mt19937 random(20261217);
  int drawn = 0;
  for (int round = 0; round < 300; ++round) {
    std::vector<PathObject> paths;
    const int count = static_cast<int>(random() % 4);
    for (int i = 0; i < count; ++i) paths.push_back(random_path(random));
    nimbel::common::Rect rect{random_coordinate(random), random_coordinate(random),
                              random_coordinate(random), random_coordinate(random)};
    if (random() % 5 != 0) {  // mostly a box the right way round
      // The right-hand side is complete before the assignment, so the maxima still see the old
      // edges. fmin and fmax ignore a NaN when the other value is a number: edges NaN and 50
      // become 50 and 50, a box of no width.
      rect = {std::fmin(rect.left, rect.right), std::fmin(rect.top, rect.bottom),
              std::fmax(rect.left, rect.right), std::fmax(rect.top, rect.bottom)};
    }
    // The range includes negative and near-zero scales, and one round in ten uses NaN.
    const float scale =
        random() % 10 == 0 ? NAN : std::uniform_real_distribution<float>(-1, 3)(random);
    const cv::Mat raster =
        PDFPathRender::render_path_objects_to_mat(paths, rect, scale, random() % 2 == 0);
    if (!raster.empty()) {
      ++drawn;
      EXPECT_EQ(raster.type(), CV_8UC4) << "round " << round;
      EXPECT_LE(raster.total() * 4, PDFPathRender::kDefaultRasterBudget) << "round " << round;
    }
    // The answer is not checked; the call only has to return for the same malformed group.
    PDFPathRender::can_preserve_path_group_semantics(PathGroup{0, rect, paths});
  }
  EXPECT_GT(drawn, 30);  // the rounds reach the rasteriser, not only its early exits
}

TEST(PathRenderRandomTest, ThreadsDrawTheSamePixels) {
  std::mt19937 random(7);
  std::vector<PathObject> paths;
  for (int i = 0; i < 20; ++i) {
    PathObject path =
        stroked({move_to(random() % 100, random() % 100), line_to(random() % 100, random() % 100)},
                static_cast<float>(1 + random() % 4));
    path.has_fill = true;
    path.fill_color = {static_cast<int>(random() % 256), 100, 50, 200};
    paths.push_back(path);
  }
  const PathGroup group{0, {0, 0, 100, 100}, paths};
  const cv::Mat expected = PDFPathRender::render_path_objects_to_mat(group, 2.0f);
  ASSERT_FALSE(expected.empty());
  // The vector has its full size before any thread starts, so the references to its elements stay
  // valid.
  std::vector<cv::Mat> results(4);
  std::vector<std::thread> threads;
  for (cv::Mat& result : results) {
    // The lambda refers to the element itself, so each thread writes a matrix of its own, and the
    // shared group is only read.
    threads.emplace_back([&] { result = PDFPathRender::render_path_objects_to_mat(group, 2.0f); });
  }
  for (std::thread& thread : threads) thread.join();
  for (const cv::Mat& result : results) {
    ASSERT_EQ(result.size(), expected.size());
    // The infinity norm is the largest difference in any channel of any pixel, so 0 means the
    // rasters are equal throughout.
    EXPECT_EQ(cv::norm(result, expected, cv::NORM_INF), 0.0);
  }
}

}  // namespace
}  // namespace morvent::test
