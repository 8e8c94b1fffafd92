/*
 * Feeds random images, spans, boxes and axes to the image measuring and drawing helpers for 300
 * rounds. One seeded generator is passed through the random_* builders, so the order of their
 * calls decides what a round gets. Results are collected in containers declared before the guarded
 * block, then checked for finite values that lie on the image.
 */
#include "ai/background_extraction.h"
#include "ai/grid_drawing.h"
#include "utils/image_colors.h"
#include "ai/ink_components.h"
#include "ai/ocr_line_ink.h"
#include "utils/rule_lines.h"
#include "model/table_object.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace morvent::utils {
namespace {

using nimbel::common::Rect;
using nimbel::common::TextSpan;

// Coordinates mostly on a small image, sometimes far off it or not finite.
float random_coordinate(std::mt19937& random) {
  // Values that break naive conversion: casting a NaN or 1e30f to int is undefined, and -0.0f
  // compares equal to zero. About one coordinate in twelve comes from this list.
  const float specials[] = {NAN, INFINITY, -INFINITY, 1e30f, -1e30f, -0.0f, -1.0f};
  if (random() % 12 == 0) return specials[random() % std::size(specials)];
  return std::uniform_real_distribution<float>(-10.0f, 70.0f)(random);
}

Rect random_rect(std::mt19937& random) {
  // The four sides are drawn independently, so right may be less than left and a single side may
  // be NaN.
  return {random_coordinate(random), random_coordinate(random), random_coordinate(random),
          random_coordinate(random)};
}

// Any depth and channel count an image may arrive with, and empty ones.
cv::Mat random_image(std::mt19937& random) {
  // Two-channel, 16-bit and float images are included on purpose, so a helper has to cope with
  // types other than 8-bit gray or BGR.
  const int types[] = {CV_8UC1, CV_8UC2, CV_8UC3, CV_8UC4, CV_16UC3, CV_32FC1};
  const int rows = static_cast<int>(random() % 48);
  const int cols = static_cast<int>(random() % 48);
  if (rows == 0 || cols == 0) return {};
  cv::Mat image(rows, cols, types[random() % std::size(types)]);
  // The pixels come from OpenCV's own default generator, not from `random`. The upper bound is
  // exclusive, so even 16-bit and float pixels stay below 256.
  cv::randu(image, 0, 256);
  return image;
}

TextSpan random_span(std::mt19937& random) {
  TextSpan span;
  span.is_ocr = random() % 4 != 0;
  // Ids run from 0 to 2 while the test supplies axes for 1 and 2 only, so lines without an axis
  // occur too.
  span.source_line_id = random() % 3;
  span.rect = random_rect(random);
  span.line_rect = random_rect(random);
  span.style.color = {static_cast<int>(random() % 256), 0, static_cast<int>(random() % 256), 255};
  const std::size_t chars = random() % 5;
  for (std::size_t i = 0; i < chars; ++i) {
    nimbel::common::Char ch;
    ch.code_point = random() % 3 == 0 ? ' ' : 'a';
    ch.box = random_rect(random);
    span.chars.push_back(ch);
  }
  return span;
}

// Whether a box lies, with finite sides, within the image's pixels (edges included).
bool inside_image(const Rect& rect, const cv::Mat& image) {
  // A value equal to the size passes because right and bottom are exclusive edges: a box over the
  // last column of a 40-wide image has right 40. For an empty image only 0 passes.
  const auto within = [](float value, int size) { return std::isfinite(value) && value >= 0.0f && value <= size; };
  return within(rect.left, image.cols) && within(rect.right, image.cols) && within(rect.top, image.rows) &&
         within(rect.bottom, image.rows);
}

bool inside_image(const nimbel::common::Line& line, const cv::Mat& image) {
  // The end points are checked one coordinate at a time, so a line running right to left passes as
  // well.
  return inside_image(Rect{line.x1, line.y1, line.x2, line.y2}, image);
}

// Every measurement accepts whatever image and boxes it gets: no exception, no crash, and the
// sanitizer build sees no undefined behaviour; what it measures is finite and on the image.
TEST(ImageAnalysisRandom, AnyImageAndAnyBoxesAreMeasuredWithoutFailing) {
  // The fixed seed makes a failing round repeat, and the trace below names it. Adding or moving a
  // draw changes the inputs of the rounds after it.
  std::mt19937 random(20261217);
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    const cv::Mat image = random_image(random);
    std::vector<TextSpan> spans;
    for (int i = 0; i < 3; ++i) spans.push_back(random_span(random));
    const std::unordered_map<OcrLineInk::LineKey, nimbel::common::Point> axes{
        {1, {random_coordinate(random), random_coordinate(random)}}, {2, {1.0f, 0.0f}}};
    std::unordered_map<OcrLineInk::LineKey, Rect> ink_rects;
    std::unordered_map<OcrLineInk::LineKey, float> extents;
    std::vector<Rect> clusters;
    std::vector<nimbel::common::Line> horizontal;
    std::vector<nimbel::common::Line> vertical;
    // Row and column sizes range from -10 to 29, so negative ones reach the grid drawing. It
    // paints on a clone, which leaves the image the later checks measure against as it was.
    EXPECT_NO_THROW({
      OcrLineInk::measure_ocr_line_ink_rects(image, spans, axes, ink_rects, extents);
      OcrLineInk::measure_ocr_line_ink_clusters(image, random_rect(random), clusters);
      (void)ImageColors::get_main_color(image);
      (void)ImageColors::sample_scan_cell_background(image);
      RuleLines::get_lines_from_image(image, horizontal, vertical);
      (void)BackgroundExtraction::extract_background(image, {random_rect(random), random_rect(random)});
      (void)border_median_bgr(image, OcrLineInk::image_rect_for_source_rect(random_rect(random), image));
      nimbel::common::TableObject table;
      table.rect = random_rect(random);
      table.height_of_rows = {static_cast<int>(random() % 40) - 10};
      table.width_of_cols = {static_cast<int>(random() % 40) - 10};
      table.table_cells.push_back({{}, random_rect(random)});
      cv::Mat canvas = image.clone();
      GridDrawing::draw_table_grid(canvas, table, random_coordinate(random), random_coordinate(random));
    });
    // Zero is allowed for an extent, since a line cut off by the image edge reports 0.
    for (const auto& [key, extent] : extents) EXPECT_TRUE(std::isfinite(extent) && extent >= 0.0f) << key;
    for (const auto& [key, rect] : ink_rects) EXPECT_TRUE(inside_image(rect, image)) << key;
    for (const Rect& cluster : clusters) EXPECT_TRUE(inside_image(cluster, image));
    for (const auto& line : horizontal) EXPECT_TRUE(inside_image(line, image));
    for (const auto& line : vertical) EXPECT_TRUE(inside_image(line, image));
  }
}

}  // namespace
}  // namespace morvent::utils
