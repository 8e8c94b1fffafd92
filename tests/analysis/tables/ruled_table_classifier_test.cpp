#include "analysis/tables/ruled_table_classifier.h"

#include <gtest/gtest.h>

#include <opencv2/core.hpp>

#include "fixtures/table_fixtures.h"
#include "pdf/paths/path_builders.h"

namespace {

using morvent::test::rule;
using morvent::fixtures::ruled_raster;
using morvent::utils::RuledTableClassifier;
using nimbel::common::PathObject;
using nimbel::common::Rect;

constexpr int kRuled = 2;
constexpr int kBorderless = 3;

// Vector rules at the given table-local positions, on a table whose corner is (100, 200).
std::vector<PathObject> vector_rules(const std::vector<int>& xs, const std::vector<int>& ys) {
  constexpr float kLeft = 100.0f;
  constexpr float kTop = 200.0f;
  std::vector<PathObject> paths;
  const auto f = [](int v) { return static_cast<float>(v); };
  for (const int y : ys) paths.push_back(rule(kLeft + f(xs.front()), kTop + f(y), kLeft + f(xs.back()), kTop + f(y)));
  for (const int x : xs) paths.push_back(rule(kLeft + f(x), kTop + f(ys.front()), kLeft + f(x), kTop + f(ys.back())));
  return paths;
}

TEST(RuledTableClassifier, GridsFramesAndUnusableCrops) {
  const std::vector<int> grid_xs{10, 70, 130, 190};
  const std::vector<int> grid_ys{10, 50, 90, 130};
  const std::vector<int> frame_xs{10, 190};
  const std::vector<int> frame_ys{10, 130};
  const Rect rect{100.0f, 200.0f, 300.0f, 340.0f};
  const std::vector<PathObject> grid_paths = vector_rules(grid_xs, grid_ys);
  const std::vector<PathObject> frame_paths = vector_rules(frame_xs, frame_ys);
  struct Case {
    const char* name;
    cv::Mat crop;
    const std::vector<PathObject>* paths;
    int expected;
  };
  const Case cases[] = {
      // 4 x 4 vector rules cross 16 times against 6 required.
      {"vector 3x3 grid over its raster", ruled_raster(200, 140, grid_xs, grid_ys), &grid_paths, kRuled},
      // A plain frame of two rules each way is never a grid.
      {"outer frame only", ruled_raster(200, 140, frame_xs, frame_ys), &frame_paths, kBorderless},
      {"outer frame raster only", ruled_raster(200, 140, frame_xs, frame_ys), nullptr, kBorderless},
      // The grid's outer contour covers (182 x 122) / (200 x 140) = 0.79 >= 0.65 of the crop.
      {"raster grid covering the crop", ruled_raster(200, 140, grid_xs, grid_ys), nullptr, kRuled},
      // Grid box 92 x 62 in a 200 x 140 crop covers 0.2 < 0.65.
      {"raster grid in a corner", ruled_raster(200, 140, {10, 40, 70, 100}, {10, 30, 50, 70}), nullptr, kBorderless},
      {"7x100 crop", cv::Mat(7, 100, CV_8UC3, cv::Scalar(255, 255, 255)), &grid_paths, kBorderless},
      {"empty crop", cv::Mat(), &grid_paths, kBorderless},
      {"one pixel", cv::Mat(1, 1, CV_8UC1, cv::Scalar(0)), &grid_paths, kBorderless},
      {"16-bit crop", cv::Mat(140, 200, CV_16UC1, cv::Scalar(0)), nullptr, kBorderless},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RuledTableClassifier::classify_table_type(c.crop, rect, c.paths), c.expected) << c.name;
  }
}

TEST(RuledTableClassifier, VectorRulesCountOnlyNearTheRectangle) {
  // Raster grid in a corner: only the paths can make it ruled.
  const cv::Mat crop = ruled_raster(200, 140, {10, 40, 70, 100}, {10, 30, 50, 70});
  const Rect rect{100.0f, 200.0f, 300.0f, 340.0f};
  struct Case {
    const char* name;
    float top_rule_y;  // page y of the first of three horizontal path rules
    int expected;
  };
  // Three horizontal and two vertical rules cross 6 times against 6 required; without the top
  // rule they are a plain frame.
  const Case cases[] = {
      {"2 points above the top edge", 198.0f, kRuled},
      {"2.5 points above the top edge", 197.5f, kBorderless},
  };
  for (const Case& c : cases) {
    const std::vector<PathObject> paths{rule(110.0f, c.top_rule_y, 290.0f, c.top_rule_y), rule(110.0f, 270.0f, 290.0f, 270.0f),
                                        rule(110.0f, 330.0f, 290.0f, 330.0f), rule(110.0f, 195.0f, 110.0f, 330.0f),
                                        rule(290.0f, 195.0f, 290.0f, 330.0f)};
    EXPECT_EQ(RuledTableClassifier::classify_table_type(crop, rect, &paths), c.expected) << c.name;
  }
}

}  // namespace
