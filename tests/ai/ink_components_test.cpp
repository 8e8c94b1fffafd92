/*
 * Builds small binary masks from filled rectangles and counts the pixels left after
 * keep_seeded_ink has edited them in place. The tests take rule removal alone, then the seed
 * alone, then both together, with an empty seed switching the seed filter off. A last test covers
 * border_median_bgr, which samples the outline of a rectangle.
 */
#include "ai/ink_components.h"

#include <gtest/gtest.h>

namespace morvent::utils {
namespace {

// A 40 x 16 crop: a glyph of height 10 at rows 1..10 and a full-width bar of `bar_height` rows
// from row 12 down.
cv::Mat crop_with_bar(int bar_height) {
  // Row 11 stays blank between glyph and bar, so they are separate components. The glyph has 6 x
  // 10 = 60 pixels.
  cv::Mat mask(12 + bar_height, 40, CV_8UC1, cv::Scalar(0));
  mask(cv::Rect(5, 1, 6, 10)).setTo(255);
  mask(cv::Rect(0, 12, 40, bar_height)).setTo(255);
  return mask;
}

TEST(InkComponents, CrossingRulesThinnerThanTheGlyphsGo) {
  cv::Mat underline = crop_with_bar(2);
  keep_seeded_ink(underline, cv::Rect());
  EXPECT_EQ(cv::countNonZero(underline), 60) << "only the glyph stays";

  // The bar is 12 high against a glyph of 10, so it spans the crop but is too thick to be a rule.
  cv::Mat bar = crop_with_bar(12);
  keep_seeded_ink(bar, cv::Rect());
  EXPECT_EQ(cv::countNonZero(bar), 60 + 40 * 12) << "a bar as thick as the glyphs stays";

  // The same rule turned upright: the 20-pixel line goes and the 3 x 4 blob leaves 12.
  cv::Mat column(20, 10, CV_8UC1, cv::Scalar(0));
  column(cv::Rect(2, 0, 1, 20)).setTo(255);  // crosses top to bottom, 1 wide
  column(cv::Rect(5, 5, 3, 4)).setTo(255);
  keep_seeded_ink(column, cv::Rect());
  EXPECT_EQ(cv::countNonZero(column), 12);

  cv::Mat only_rule(10, 40, CV_8UC1, cv::Scalar(0));
  only_rule(cv::Rect(0, 4, 40, 2)).setTo(255);
  keep_seeded_ink(only_rule, cv::Rect());
  EXPECT_EQ(cv::countNonZero(only_rule), 80) << "nothing to compare with: unchanged";
}

TEST(InkComponents, OnlyComponentsTouchingTheSeedStay) {
  cv::Mat mask(20, 40, CV_8UC1, cv::Scalar(0));
  mask(cv::Rect(2, 2, 5, 5)).setTo(255);
  mask(cv::Rect(20, 10, 5, 5)).setTo(255);
  cv::Mat seeded = mask.clone();
  // The blob covers columns and rows 2 to 6, so the seed shares just the pixel (6, 6) with it;
  // that is enough to keep all 25.
  keep_seeded_ink(seeded, cv::Rect(6, 6, 3, 3));
  EXPECT_EQ(cv::countNonZero(seeded(cv::Rect(2, 2, 5, 5))), 25);
  EXPECT_EQ(cv::countNonZero(seeded), 25);

  cv::Mat touching_edge = mask.clone();
  // The seed starts at 7, where the blob's exclusive edge lies. A seed that meets no ink clears
  // the mask rather than leaving it unchanged.
  keep_seeded_ink(touching_edge, cv::Rect(7, 7, 3, 3));
  EXPECT_EQ(cv::countNonZero(touching_edge), 0) << "boxes meeting at an edge do not overlap";

  cv::Mat unseeded = mask.clone();
  // Width 0 makes the seed empty, so both blobs stay: 25 + 25.
  keep_seeded_ink(unseeded, cv::Rect(6, 6, 0, 3));
  EXPECT_EQ(cv::countNonZero(unseeded), 50);
}

TEST(InkComponents, ARuleThroughTheSeedGoesAndTheSeededGlyphStays) {
  cv::Mat mask = crop_with_bar(2);
  mask(cv::Rect(30, 2, 4, 4)).setTo(255);  // a blob away from the seed
  // The seed spans rows 8 to 13 and so meets the bar at rows 12 and 13. Touching the seed does not
  // save a rule.
  keep_seeded_ink(mask, cv::Rect(4, 8, 8, 6));  // over the glyph's foot and the bar
  EXPECT_EQ(cv::countNonZero(mask(cv::Rect(5, 1, 6, 10))), 60);
  EXPECT_EQ(cv::countNonZero(mask), 60) << "the bar is a rule, the blob is unseeded";

  cv::Mat thick = crop_with_bar(12);
  keep_seeded_ink(thick, cv::Rect(20, 14, 3, 3));  // on the bar only
  EXPECT_EQ(cv::countNonZero(thick), 40 * 12) << "a bar as thick as the glyphs is ink; the glyph is unseeded";
}

TEST(InkComponents, BorderMedianSamplesTheOnePixelBorder) {
  cv::Mat image(5, 5, CV_8UC3, cv::Scalar(10, 20, 30));
  // The pixel stands out so that sampling the centre by mistake would be noticed.
  image.at<cv::Vec3b>(2, 2) = {250, 250, 250};  // inside every 3 x 3 border around it
  image.at<cv::Vec3b>(0, 0) = {100, 100, 100};
  image.at<cv::Vec3b>(1, 0) = {100, 100, 100};
  struct Case {
    const char* name;
    cv::Rect rect;
    std::array<double, 3> expected;
  } const cases[] = {
      {"1 x 1: one pixel", {2, 2, 1, 1}, {250, 250, 250}},
      // Four pixels 100, 10, 100, 10: the upper middle value.
      {"2 x 2: four pixels", {0, 0, 2, 2}, {100, 100, 100}},
      {"3 x 3: the centre is not sampled", {1, 1, 3, 3}, {10, 20, 30}},
      {"no area", {1, 1, 0, 3}, {0, 0, 0}},
      {"outside the image", {3, 3, 4, 4}, {0, 0, 0}},
  };
  // The last case starts inside the 5 x 5 image but reaches 7, and gives zeros instead of a
  // clipped border. Zeros can therefore mean black or no sample.
  for (const Case& c : cases) EXPECT_EQ(border_median_bgr(image, c.rect), c.expected) << c.name;
  const cv::Mat gray(3, 3, CV_8UC1, cv::Scalar(42));
  // A single channel is repeated into all three results.
  EXPECT_EQ(border_median_bgr(gray, {0, 0, 3, 3}), (std::array<double, 3>{42, 42, 42}));
}

}  // namespace
}  // namespace morvent::utils
