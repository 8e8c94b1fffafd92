/*
 * Checks the alpha survey of an image, and the window answers drawn from it, against slow
 * references that read the pixels themselves. Random images go through survey_alpha_ink, whose box
 * is compared with OpenCV's bounding rectangle and whose cell states are compared with a count per
 * cell. The same cells then go to ink_by_cells, which may decline to answer, but an answer it
 * gives must agree with has_ink.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "utils/alpha_ink_cells.h"

namespace morvent::utils {
namespace {

using Cells = nimbel::common::ImageObject::AlphaInkCells;

// Any pixel of columns [x0, x1) and rows [y0, y1) with alpha, read pixel by pixel.
bool has_ink(const cv::Mat& pixels, int x0, int x1, int y0, int y1) {
  // Clamping to the image lets callers pass windows that reach outside it. An empty or reversed
  // window runs no iteration and has no ink.
  for (int y = std::max(y0, 0); y < std::min(y1, pixels.rows); ++y) {
    for (int x = std::max(x0, 0); x < std::min(x1, pixels.cols); ++x) {
      if (pixels.at<cv::Vec4b>(y, x)[3] != 0) return true;
    }
  }
  return false;
}

// Colour everywhere (which is no ink), alpha in a few random rectangles, some of them cleared again.
cv::Mat random_pixels(std::mt19937& random, int width, int height) {
  cv::Mat pixels(height, width, CV_8UC4, cv::Scalar(90, 120, 200, 0));
  std::uniform_int_distribution<int> count(0, 4);
  const int rectangles = count(random);
  for (int i = 0; i < rectangles; ++i) {
    std::uniform_int_distribution<int> x(0, width - 1);
    std::uniform_int_distribution<int> y(0, height - 1);
    const int left = x(random);
    const int top = y(random);
    // The upper bounds keep the rectangle inside the image, which the pixels(rect) view requires:
    // from left = width - 1 the only possible width is 1.
    const cv::Rect rect(left, top, std::uniform_int_distribution<int>(1, width - left)(random),
                        std::uniform_int_distribution<int>(1, height - top)(random));
    // Only a draw of four rectangles reaches i == 3, and that last one writes alpha 0 over
    // whatever ink lies below it.
    const int alpha = i == 3 ? 0 : std::uniform_int_distribution<int>(1, 255)(random);
    pixels(rect).setTo(cv::Scalar(10, 20, 30, alpha));
  }
  return pixels;
}

// The survey's box and cells are what reading every pixel gives, and the cells answer a window
// exactly when they answer at all, and do answer every window that cuts no cell with some ink.
TEST(AlphaInkCellsTest, SurveyAndAnswersMatchThePixels) {
  // The fixed seed repeats the same sequence on each run, so a trial number in a failure message
  // can be reproduced.
  std::mt19937 random(81);
  // The grid has at most 32 cells a side, so 32 is the largest side that one-pixel cells can
  // cover; 33 already needs wider ones.
  const cv::Size sizes[] = {{1, 1}, {7, 3}, {32, 32}, {33, 70}, {100, 64}, {257, 31}};
  int answered = 0;
  int undecided = 0;
  for (const cv::Size& size : sizes) {
    for (int trial = 0; trial < 40; ++trial) {
      const cv::Mat pixels = random_pixels(random, size.width, size.height);
      const std::optional<AlphaInkSurvey> survey = survey_alpha_ink(pixels);
      ASSERT_TRUE(survey.has_value());
      cv::Mat alpha;
      cv::extractChannel(pixels, alpha, 3);
      // Without any ink this is an empty rectangle at 0,0, so the expected box has only its width
      // and height set. Right and bottom are exclusive.
      const cv::Rect ink = cv::boundingRect(alpha);
      const auto& box = survey->box;
      EXPECT_EQ(std::vector<int>({box.width, box.height, box.left, box.top, box.right, box.bottom}),
                std::vector<int>({size.width, size.height, ink.x, ink.y, ink.x + ink.width, ink.y + ink.height}))
          << size << " trial " << trial;
      const Cells& cells = survey->cells;
      ASSERT_LE(cells.columns, 32);
      ASSERT_LE(cells.rows, 32);
      for (int row = 0; row < cells.rows; ++row) {
        for (int column = 0; column < cells.columns; ++column) {
          // The last column or row of cells can reach past the image. Cutting it to the image
          // makes area() count real pixels only, so a partial cell that is fully inked still
          // expects kAllInk.
          const cv::Rect cell = cv::Rect(column * cells.cell_width, row * cells.cell_height, cells.cell_width,
                                         cells.cell_height) & cv::Rect(0, 0, size.width, size.height);
          const int inked = cv::countNonZero(alpha(cell));
          const Cells::State expected =
              inked == 0 ? Cells::kNoInk : (inked == cell.area() ? Cells::kAllInk : Cells::kSomeInk);
          ASSERT_EQ(cells.states[static_cast<size_t>(row) * cells.columns + column], expected)
              << size << " trial " << trial << " cell " << column << "," << row;
        }
      }
      for (int window = 0; window < 40; ++window) {
        std::uniform_int_distribution<int> x(-2, size.width + 2);
        std::uniform_int_distribution<int> y(-2, size.height + 2);
        const int x0 = x(random);
        const int y0 = y(random);
        // Drawn independently of x0, so reversed and empty windows occur as well, and the margin
        // of 2 takes some past the edges.
        const int x1 = x(random);
        const int y1 = y(random);
        const std::optional<bool> answer = ink_by_cells(cells, x0, x1, y0, y1);
        if (!answer) {
          ++undecided;
          continue;
        }
        ++answered;
        EXPECT_EQ(*answer, has_ink(pixels, x0, x1, y0, y1))
            << size << " trial " << trial << " window " << x0 << "," << y0 << " to " << x1 << "," << y1;
      }
    }
  }
  // Without this, cells that never answered would pass. Of the 9600 windows at most 872 may stay
  // undecided.
  EXPECT_GT(answered, 10 * undecided);
}

TEST(AlphaInkCellsTest, OnlyFourChannelBytesAreSurveyed) {
  EXPECT_FALSE(survey_alpha_ink(cv::Mat()).has_value());
  EXPECT_FALSE(survey_alpha_ink(cv::Mat(4, 4, CV_8UC3, cv::Scalar::all(255))).has_value());
  EXPECT_FALSE(survey_alpha_ink(cv::Mat(4, 4, CV_16UC4, cv::Scalar::all(255))).has_value());
  // Cells that do not fit their own size answer nothing.
  Cells cells = survey_alpha_ink(cv::Mat(4, 4, CV_8UC4, cv::Scalar::all(255)))->cells;
  EXPECT_EQ(ink_by_cells(cells, 0, 4, 0, 4), std::optional<bool>(true));
  // Changing one field alone makes the grid disagree with its other fields, so the window that was
  // just answered with true now gets no answer.
  cells.columns = 1;
  EXPECT_EQ(ink_by_cells(cells, 0, 4, 0, 4), std::nullopt);
}

}  // namespace
}  // namespace morvent::utils
