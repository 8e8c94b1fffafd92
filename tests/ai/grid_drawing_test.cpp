#include "ai/grid_drawing.h"

#include "model/table_object.h"

#include <gtest/gtest.h>

namespace morvent::utils {
namespace {

using nimbel::common::Rect;
using nimbel::common::TableObject;

// Whether the pixel carries some of the colour (anti-aliased lines blend into the background).
bool touched(const cv::Mat& image, int x, int y) { return image.at<cv::Vec3b>(y, x) != cv::Vec3b(0, 0, 0); }

// Green over red of a pixel without blue: blending with black keeps the colour's ratio, 180 / 220
// for the grid and 140 / 255 for cells.
double green_over_red(const cv::Vec3b& pixel) {
  return pixel[0] == 0 && pixel[2] > 0 ? double(pixel[1]) / pixel[2] : -1;
}

TEST(GridDrawing, TableGridComesFromLinesThenSizesThenCells) {
  TableObject sized;
  sized.rect = {500, 500, 540, 530};  // only its size is used
  sized.height_of_rows = {10, 20};
  sized.width_of_cols = {15, -3, 25};
  cv::Mat image(60, 80, CV_8UC3, cv::Scalar::all(0));
  GridDrawing::draw_table_grid(image, sized, 10.4f, 5.5f);
  // Origin (10, 6): rows at y 6, 16, 36; columns at x 10, 25, 25, 50.
  for (int y : {6, 16, 36}) EXPECT_TRUE(touched(image, 30, y)) << "row line at " << y;
  for (int x : {10, 25, 50}) EXPECT_TRUE(touched(image, x, 20)) << "column line at " << x;
  EXPECT_FALSE(touched(image, 30, 26));
  EXPECT_FALSE(touched(image, 40, 20));
  EXPECT_NEAR(green_over_red(image.at<cv::Vec3b>(16, 30)), 180.0 / 220.0, 0.02);

  TableObject lined = sized;
  lined.row_lines = {{{{0, 3}, {70, 3}}}};
  cv::Mat from_lines(60, 80, CV_8UC3, cv::Scalar::all(0));
  GridDrawing::draw_table_grid(from_lines, lined, 0, 0);
  EXPECT_TRUE(touched(from_lines, 30, 3));
  EXPECT_FALSE(touched(from_lines, 30, 16)) << "sizes are not used when lines exist";

  TableObject cells;
  cells.table_cells = {{{}, Rect{2, 2, 12, 12}}};
  cv::Mat from_cells(20, 20, CV_8UC3, cv::Scalar::all(0));
  GridDrawing::draw_table_grid(from_cells, cells, 0, 0);
  EXPECT_NEAR(green_over_red(from_cells.at<cv::Vec3b>(2, 7)), 140.0 / 255.0, 0.02);
  EXPECT_FALSE(touched(from_cells, 7, 7));

  cv::Mat empty;
  GridDrawing::draw_table_grid(empty, sized, 0, 0);
  EXPECT_TRUE(empty.empty());
}

}  // namespace
}  // namespace morvent::utils
