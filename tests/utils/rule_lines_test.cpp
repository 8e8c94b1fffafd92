#include "utils/rule_lines.h"
#include "utils/rule_masks.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <algorithm>

namespace morvent::utils {
namespace {

using nimbel::common::Line;

TEST(RuleMasks, KernelsAreAThirtiethOfTheImage) {
  EXPECT_EQ(horizontal_rule_kernel({600, 400}), cv::Size(20, 1));
  EXPECT_EQ(vertical_rule_kernel({600, 400}), cv::Size(1, 13));
  EXPECT_EQ(horizontal_rule_kernel({59, 20}), cv::Size(1, 1));
  EXPECT_EQ(vertical_rule_kernel({59, 20}), cv::Size(1, 1));
}

TEST(RuleMasks, OpeningKeepsRunsAtLeastAKernelLong) {
  cv::Mat image(400, 600, CV_8UC3, cv::Scalar::all(255));
  cv::line(image, {100, 50}, {120, 50}, cv::Scalar::all(0));    // 21 pixels: kept
  cv::line(image, {100, 80}, {118, 80}, cv::Scalar::all(0));    // 19 pixels: dropped
  cv::line(image, {300, 100}, {300, 113}, cv::Scalar::all(0));  // 14 pixels: kept
  cv::line(image, {350, 100}, {350, 111}, cv::Scalar::all(0));  // 12 pixels: dropped
  cv::Mat horizontal;
  cv::Mat vertical;
  ASSERT_TRUE(extract_rule_masks(image, horizontal, vertical));
  EXPECT_EQ(cv::countNonZero(horizontal.row(50)), 21);
  EXPECT_EQ(cv::countNonZero(horizontal.row(80)), 0);
  EXPECT_EQ(cv::countNonZero(vertical.col(300)), 14);
  EXPECT_EQ(cv::countNonZero(vertical.col(350)), 0);
  EXPECT_FALSE(extract_rule_masks(cv::Mat(4, 4, CV_8UC2), horizontal, vertical));
  EXPECT_FALSE(extract_rule_masks(cv::Mat(), horizontal, vertical));
}

void expect_line(const Line& actual, const Line& expected, const char* name) {
  EXPECT_FLOAT_EQ(actual.x1, expected.x1) << name;
  EXPECT_FLOAT_EQ(actual.y1, expected.y1) << name;
  EXPECT_FLOAT_EQ(actual.x2, expected.x2) << name;
  EXPECT_FLOAT_EQ(actual.y2, expected.y2) << name;
}

TEST(RuleLines, ContoursLongerThanThreeTimesTheirThicknessAreLines) {
  cv::Mat image(400, 600, CV_8UC3, cv::Scalar::all(255));
  image(cv::Rect(100, 99, 300, 2)).setTo(cv::Scalar::all(0));   // horizontal rule
  image(cv::Rect(50, 150, 2, 200)).setTo(cv::Scalar::all(0));   // vertical rule
  image(cv::Rect(100, 250, 30, 10)).setTo(cv::Scalar::all(0));  // 3 x 10 = 30: not a line
  image(cv::Rect(300, 250, 31, 10)).setTo(cv::Scalar::all(0));  // 31 > 30: a line
  std::vector<Line> horizontal{{1, 2, 3, 4}};
  std::vector<Line> vertical;
  RuleLines::get_lines_from_image(image, horizontal, vertical);
  ASSERT_EQ(horizontal.size(), 2u);
  ASSERT_EQ(vertical.size(), 1u);
  std::sort(horizontal.begin(), horizontal.end(), [](const Line& a, const Line& b) { return a.y1 < b.y1; });
  // The opening with the even 20-pixel kernel (anchor 10) moves horizontal masks one pixel
  // right: erosion keeps x whose window x - 10 .. x + 9 is ink, dilation sets x - 9 .. x + 10.
  // The rule over 100 .. 399 is kept over 101 .. 400, the box over 300 .. 330 over 301 .. 331.
  expect_line(horizontal[0], {101, 100, 401, 100}, "rule");
  expect_line(horizontal[1], {301, 255, 332, 255}, "31 x 10 box");
  expect_line(vertical[0], {51, 150, 51, 350}, "vertical rule");

  RuleLines::get_lines_from_image(cv::Mat(4, 4, CV_8UC2), horizontal, vertical);
  EXPECT_TRUE(horizontal.empty());
  EXPECT_TRUE(vertical.empty());
}

}  // namespace
}  // namespace morvent::utils
