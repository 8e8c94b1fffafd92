/*
 * Draws black blocks on white images and checks the ink boxes and thicknesses measured from them.
 * Source boxes are first turned into whole pixels; ink is then looked for either as clusters
 * within one box or per OCR line over its spans. The line results come back in two maps under the
 * span's line key, so a missing key and a stored 0 mean different things. Expected boxes have
 * exclusive right and bottom edges.
 */
#include "ai/ocr_line_ink.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <limits>

namespace morvent::utils::ocr_line_ink {
namespace {

using nimbel::common::Char;
using nimbel::common::Point;
using nimbel::common::Rect;
using nimbel::common::TextSpan;
using LineKey = OcrLineInk::LineKey;

TEST(OcrLineInk, SourceRectToWholePixelsInsideTheImage) {
  // The pixels are left uninitialised, as only the image's size matters here.
  const cv::Mat image(50, 40, CV_8UC1);
  constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    Rect rect;
    cv::Rect expected;
  } const cases[] = {
      {"floor and ceil", {10.2f, 5.7f, 20.1f, 9.0f}, {10, 5, 11, 4}},
      {"clipped to the image", {-0.5f, 45.5f, 60.0f, 80.0f}, {0, 45, 40, 5}},
      {"wholly outside", {41.0f, 1.0f, 45.0f, 9.0f}, {}},
      {"invalid", {20.0f, 5.0f, 10.0f, 9.0f}, {}},
      {"not a number", {kNan, 5.0f, 10.0f, 9.0f}, {}},
      {"huge", {1.0f, 1.0f, 1e30f, 1e30f}, {1, 1, 39, 49}},
  };
  // Left and top round down, right and bottom up: 10.2 to 20.1 becomes 10 to 21, width 11. The
  // huge box ends at 40 x 50, giving 39 x 49 from (1, 1), although 1e30 does not fit an int.
  for (const Case& c : cases)
    EXPECT_EQ(OcrLineInk::image_rect_for_source_rect(c.rect, image), c.expected) << c.name;
  EXPECT_EQ(OcrLineInk::image_rect_for_source_rect({1, 1, 5, 5}, cv::Mat()), cv::Rect());
}

TEST(OcrLineInk, ClustersAreRunsOfInkedColumns) {
  cv::Mat image(40, 120, CV_8UC3, cv::Scalar::all(255));
  image(cv::Rect(10, 12, 30, 14)).setTo(cv::Scalar::all(0));  // first word
  image(cv::Rect(60, 15, 40, 11)).setTo(cv::Scalar::all(0));  // second word
  // Starts with a stale entry to show that the call replaces the list instead of adding to it.
  std::vector<Rect> clusters{{1, 1, 2, 2}};
  ASSERT_TRUE(OcrLineInk::measure_ocr_line_ink_clusters(image, {0, 0, 120, 40}, clusters));
  ASSERT_EQ(clusters.size(), 2u);
  EXPECT_EQ(clusters[0], (Rect{10, 12, 40, 26}));
  // The second word begins at row 15 but its cluster has top 12: clusters found in one box share
  // the top and bottom of all its ink.
  EXPECT_EQ(clusters[1], (Rect{60, 12, 100, 26}));

  cv::Mat gray;
  cv::cvtColor(image, gray, cv::COLOR_BGR2GRAY);
  // Starting at 50.5 leaves the first word out, so the top is now the second word's own 15.
  ASSERT_TRUE(OcrLineInk::measure_ocr_line_ink_clusters(gray, {50.5f, 0, 120, 40}, clusters));
  ASSERT_EQ(clusters.size(), 1u);
  EXPECT_EQ(clusters[0], (Rect{60, 15, 100, 26}));

  // A failed call also empties the list, so the cluster from the call before does not survive.
  EXPECT_FALSE(OcrLineInk::measure_ocr_line_ink_clusters(image, {10, 0, 17, 40}, clusters)) << "7 wide";
  EXPECT_TRUE(clusters.empty());
  EXPECT_FALSE(OcrLineInk::measure_ocr_line_ink_clusters(image, {0, 0, 120, 3}, clusters)) << "3 high";
  EXPECT_FALSE(
      OcrLineInk::measure_ocr_line_ink_clusters(cv::Mat(40, 120, CV_8UC2), {0, 0, 120, 40}, clusters));
  EXPECT_FALSE(OcrLineInk::measure_ocr_line_ink_clusters(cv::Mat(40, 120, CV_8UC3, cv::Scalar::all(255)),
                                                         {0, 0, 120, 40}, clusters))
      << "no ink";
}

Char glyph(char32_t code_point, const Rect& box) {
  Char ch;
  ch.code_point = code_point;
  ch.box = box;
  return ch;
}

// An OCR span of line `key` over the glyph boxes, black text.
TextSpan ocr_span(LineKey key, const std::vector<Char>& chars) {
  TextSpan span;
  span.is_ocr = true;
  span.source_line_id = key;
  span.chars = chars;
  span.char_count = static_cast<int>(chars.size());
  // The span's box grows to the union of its glyph boxes, as the measuring needs a box that covers
  // the line.
  for (const Char& ch : chars) span.rect.union_rect(ch.box, false);
  return span;
}

// A white 200 x 60 page with black glyph blocks 8 wide and 12 high at x 20, 40, 60 (rows
// 20..31) and a space between the second and third.
struct InkPage {
  cv::Mat image{60, 200, CV_8UC3, cv::Scalar::all(255)};
  std::vector<Char> chars;
  InkPage() {
    // Each block is smaller than its glyph box: ink at columns 20 to 27 and rows 20 to 31, inside
    // a box from 19 to 29 and 18 to 33. A result equal to the box would show that no ink was
    // measured.
    for (int x : {20, 40, 60}) image(cv::Rect(x, 20, 8, 12)).setTo(cv::Scalar::all(0));
    chars = {glyph('a', {19, 18, 29, 33}), glyph('b', {39, 18, 49, 33}), glyph(' ', {49, 18, 59, 33}),
             glyph('c', {59, 18, 69, 33})};
  }
};

struct Measured {
  std::unordered_map<LineKey, Rect> ink_rects;
  std::unordered_map<LineKey, float> normal_extents;
};

Measured measure(const cv::Mat& image, const std::vector<TextSpan>& spans,
                 const std::unordered_map<LineKey, Point>& axes) {
  Measured measured;
  OcrLineInk::measure_ocr_line_ink_rects(image, spans, axes, measured.ink_rects, measured.normal_extents);
  return measured;
}

TEST(OcrLineInk, LineInkIsTheTightGlyphBoxAndItsThicknessTheGlyphHeight) {
  const InkPage page;
  for (const bool with_axis : {true, false}) {
    SCOPED_TRACE(with_axis ? "horizontal axis" : "no axis");
    std::unordered_map<LineKey, Point> axes;
    // The axis has length 2, yet the thickness expected is 12 and not 24, so its length must not
    // scale the result.
    if (with_axis) axes[7] = {2.0f, 0.0f};
    const Measured measured = measure(page.image, {ocr_span(7, page.chars)}, axes);
    ASSERT_EQ(measured.ink_rects.count(7), 1u);
    // From the first block's left 20 to the last one's right, 60 + 8 = 68.
    EXPECT_EQ(measured.ink_rects.at(7), (Rect{20, 20, 68, 32}));
    ASSERT_EQ(measured.normal_extents.count(7), 1u);
    EXPECT_FLOAT_EQ(measured.normal_extents.at(7), 12.0f);
  }
}

TEST(OcrLineInk, SingleCharacterMeasuresItsLargerSideInASquareCell) {
  cv::Mat image(60, 60, CV_8UC3, cv::Scalar::all(255));
  image(cv::Rect(20, 20, 6, 14)).setTo(cv::Scalar::all(0));
  // The axis is vertical, so the extent across it would be the width 6. One character says little
  // about direction, and the larger side, 14, is expected instead.
  const Measured measured =
      measure(image, {ocr_span(3, {glyph('l', {19, 19, 27, 35})})}, {{3, {0.0f, 1.0f}}});
  EXPECT_EQ(measured.ink_rects.at(3), (Rect{20, 20, 26, 34}));
  EXPECT_FLOAT_EQ(measured.normal_extents.at(3), 14.0f);
}

TEST(OcrLineInk, WhatCannotBeMeasuredGivesNothingOrAZeroForClippedLines) {
  const InkPage page;
  TextSpan same_colour = ocr_span(1, page.chars);
  same_colour.style.color = {255, 255, 255, 255};
  TextSpan not_ocr = ocr_span(2, page.chars);
  not_ocr.is_ocr = false;
  const Measured nothing = measure(page.image, {same_colour, not_ocr}, {});
  EXPECT_TRUE(nothing.ink_rects.empty()) << "text colour equal to the background, or not OCR";
  EXPECT_TRUE(nothing.normal_extents.empty());
  // Two channels are neither gray nor colour, so no line is measured.
  EXPECT_TRUE(measure(cv::Mat(60, 200, CV_8UC2), {ocr_span(4, page.chars)}, {}).ink_rects.empty());

  // The line reaches past the right edge: its ink counts, its thickness does not.
  const cv::Mat cut = page.image(cv::Rect(0, 0, 66, 60));
  // The view is 66 wide and the glyph's box reaches 69, so ink is found from 60 to 66 only. The
  // thickness is stored as 0 instead of being left out, which lets a caller tell a clipped line
  // from an unmeasured one.
  const Measured clipped = measure(cut, {ocr_span(5, {page.chars[3]})}, {{5, {1.0f, 0.0f}}});
  ASSERT_EQ(clipped.ink_rects.count(5), 1u);
  EXPECT_EQ(clipped.ink_rects.at(5), (Rect{60, 20, 66, 32}));
  ASSERT_EQ(clipped.normal_extents.count(5), 1u);
  EXPECT_FLOAT_EQ(clipped.normal_extents.at(5), 0.0f);
}

}  // namespace
}  // namespace morvent::utils::ocr_line_ink
