/*
 * Paints a word over a dark rule on a light page, has the background extracted, and compares
 * counts of dark pixels before and after. The first test needs the glyphs gone while the far part
 * of the rule and the input stay as they were. The second tells two kinds of no-op apart by the
 * address of the pixel data: the input handed back, or an equal copy.
 */
#include "ai/background_extraction.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

namespace morvent::utils {
namespace {

using nimbel::common::Rect;

// A light page (300 x 120) with the word at about (40..160, 46..68) and a 2-pixel table rule
// through the word's lower part from x 0 to 300.
cv::Mat page_with_word_and_rule() {
  cv::Mat page(120, 300, CV_8UC3, cv::Scalar(235, 240, 245));
  cv::putText(page, "Word", {40, 68}, cv::FONT_HERSHEY_SIMPLEX, 1.0, cv::Scalar(20, 20, 20), 2);
  page(cv::Rect(0, 62, 300, 2)).setTo(cv::Scalar(0, 0, 0));
  return page;
}

int dark_pixels(const cv::Mat& bgr, const cv::Rect& area) {
  cv::Mat gray;
  cv::cvtColor(bgr(area), gray, cv::COLOR_BGR2GRAY);
  return cv::countNonZero(gray < 128);
}

TEST(BackgroundExtraction, TextIsInpaintedAndDistantRulePixelsStay) {
  const cv::Mat page = page_with_word_and_rule();
  const Rect word{38, 40, 150, 72};
  // Rows 40 to 57 only, so the rule at rows 62 and 63 never adds to the glyph count.
  const cv::Rect above_rule(38, 40, 120, 18);
  const int glyph_pixels = dark_pixels(page, above_rule);
  ASSERT_GT(glyph_pixels, 200);

  const cv::Mat background = BackgroundExtraction::extract_background(page, std::vector<Rect>{word});
  ASSERT_EQ(background.type(), CV_8UC3);
  ASSERT_EQ(background.size(), page.size());
  // Inpainting next to the rule smears some of its dark into the glyphs' place.
  EXPECT_LT(dark_pixels(background, above_rule), glyph_pixels / 5) << "the glyphs above the rule are gone";
  // Columns 200 to 299 lie right of the word's box, which ends at 150: 100 columns x 2 rule rows =
  // 200.
  EXPECT_EQ(dark_pixels(background, {200, 62, 100, 2}), 200) << "the rule beyond the group's region stays";
  EXPECT_EQ(dark_pixels(page, above_rule), glyph_pixels) << "the input is not changed";

  cv::Mat bgra;
  cv::cvtColor(page, bgra, cv::COLOR_BGR2BGRA);
  const cv::Mat from_bgra = BackgroundExtraction::extract_background(bgra, std::vector<Rect>{word});
  EXPECT_EQ(from_bgra.type(), CV_8UC3);
  EXPECT_EQ(cv::norm(from_bgra, background, cv::NORM_INF), 0.0);
}

TEST(BackgroundExtraction, NothingToDoGivesTheInputItself) {
  const cv::Mat page = page_with_word_and_rule();
  const cv::Mat gray(10, 10, CV_8UC1, cv::Scalar(0));
  struct Case {
    const char* name;
    cv::Mat image;
    std::vector<std::vector<Rect>> groups;
  } const cases[] = {
      {"no groups", page, {}},
      {"gray image", gray, {{{1, 1, 5, 5}}}},
      {"empty image", cv::Mat(), {{{1, 1, 5, 5}}}},
  };
  // Copying a cv::Mat shares its pixels, so equal data pointers mean no new image was made; for
  // the empty image both are null.
  for (const Case& c : cases) {
    EXPECT_EQ(BackgroundExtraction::extract_background(c.image, c.groups).data, c.image.data) << c.name;
  }
  // The first box has right 2 below left 5, the second starts at 400 on a 300-wide page. A group
  // was passed, so the result is a copy even though nothing is painted.
  const cv::Mat untouched = BackgroundExtraction::extract_background(
      page, std::vector<std::vector<Rect>>{{Rect{5, 5, 2, 2}, Rect{400, 1, 500, 9}}});
  EXPECT_NE(untouched.data, page.data) << "a copy";
  EXPECT_EQ(cv::norm(untouched, page, cv::NORM_INF), 0.0)
      << "invalid boxes and boxes off the image paint nothing";
}

}  // namespace
}  // namespace morvent::utils
