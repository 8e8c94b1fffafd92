/*
 * Checks ink_component_boxes against OpenCV's labelling of the whole image, on seeded random pages
 * and on blank input. The comparison is between vectors, so the order of the boxes must match as
 * well as their positions and sizes.
 */
#include "docx/ocr_recovery/ink_component_boxes.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <string>
#include <vector>

namespace morvent::core {
namespace {

// The boxes of a labelling of the whole image, in label order.
std::vector<cv::Rect> whole_image_boxes(const cv::Mat& ink) {
  cv::Mat labels;
  cv::Mat stats;
  cv::Mat centroids;
  // Connectivity 8 joins pixels that touch only at a corner, so the tested function has to join
  // them too.
  const int count = cv::connectedComponentsWithStats(ink, labels, stats, centroids, 8, CV_32S);
  std::vector<cv::Rect> boxes;
  // Label 0 is the background and has no box.
  for (int label = 1; label < count; ++label) {
    boxes.emplace_back(stats.at<int>(label, cv::CC_STAT_LEFT), stats.at<int>(label, cv::CC_STAT_TOP),
                       stats.at<int>(label, cv::CC_STAT_WIDTH), stats.at<int>(label, cv::CC_STAT_HEIGHT));
  }
  return boxes;
}

// Random strokes and specks inside `area` of a blank page: neighbours that touch diagonally,
// blobs whose first pixels share a row pair, and ink on odd rows and columns.
cv::Mat scattered_ink(cv::Size page, const cv::Rect& area, int strokes, std::uint64_t seed) {
  cv::Mat ink = cv::Mat::zeros(page, CV_8UC1);
  cv::RNG rng(seed);
  for (int i = 0; i < strokes; ++i) {
    const cv::Point from(rng.uniform(area.x, area.x + area.width), rng.uniform(area.y, area.y + area.height));
    // The upper bound is exclusive, so each offset runs from -12 to 12 and a stroke can leave the
    // area.
    const cv::Point to = from + cv::Point(rng.uniform(-12, 13), rng.uniform(-12, 13));
    cv::line(ink, from, to, 255, rng.uniform(1, 3), cv::LINE_8);
    ink.at<std::uint8_t>(rng.uniform(area.y, area.y + area.height), rng.uniform(area.x, area.x + area.width)) = 255;
  }
  // The mask is 1 outside the area and 0 inside; clearing through it removes what the strokes drew
  // beyond the area, so the ink's extent is the one the case describes.
  cv::Mat outside = cv::Mat::ones(page, CV_8UC1);
  outside(area).setTo(0);
  ink.setTo(0, outside);
  return ink;
}

TEST(InkComponentBoxesTest, SameBoxesInTheSameOrderAsLabellingTheWholeImage) {
  struct Case {
    std::string name;
    cv::Size page;
    cv::Rect area;
    int strokes;
  };
  // The areas vary the parity of the ink's corner and its distance from the page edges. In the
  // fourth case 200 + 133 = 333 and 100 + 111 = 211, so the ink can reach the last column and row.
  const Case cases[] = {
      {"whole page", {320, 240}, {0, 0, 320, 240}, 400},
      {"odd corner", {321, 243}, {37, 51, 101, 77}, 150},
      {"even corner", {320, 240}, {40, 60, 100, 80}, 150},
      {"touching the far edges", {333, 211}, {200, 100, 133, 111}, 200},
      {"one column", {100, 100}, {41, 3, 1, 90}, 30},
      {"one row", {100, 100}, {5, 77, 90, 1}, 30},
      {"large page, labelled in stripes", {2400, 1800}, {301, 157, 1500, 1301}, 6000},
  };
  for (const Case& c : cases) {
    // Three seeds give each layout three different ink patterns.
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
      const cv::Mat ink = scattered_ink(c.page, c.area, c.strokes, seed);
      EXPECT_EQ(ink_component_boxes(ink), whole_image_boxes(ink)) << c.name << " seed " << seed;
    }
  }
}

TEST(InkComponentBoxesTest, BlankImageHasNoComponents) {
  EXPECT_TRUE(ink_component_boxes(cv::Mat::zeros(50, 40, CV_8UC1)).empty());
  // A matrix without pixels must give an empty result as well, not just one without ink.
  EXPECT_TRUE(ink_component_boxes(cv::Mat()).empty());
}

}  // namespace
}  // namespace morvent::core
