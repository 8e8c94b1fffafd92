#include "analysis/tables/ruled_table_recognizer.h"
#include "analysis/tables/std_frame_normalize.h"

#include <gtest/gtest.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "fixtures/table_fixtures.h"
#include "analysis/tables/table_cell_check.h"

namespace ruled_table_recognizer_cases {
namespace {

using morvent::fixtures::ruled_raster;
using morvent::utils::TableCellCheck;
using nimbel::common::CellPosition;
using nimbel::common::Rect;
using nimbel::common::TableObject;
using veltable::RuledTableRecognizer;

TableObject table_at(const Rect& rect) {
  TableObject table;
  table.rect = rect;
  return table;
}

bool inside(const Rect& r, float x, float y) { return r.left <= x && x <= r.right && r.top <= y && y <= r.bottom; }

TEST(RuledTableRecognizer, ThreeByFourRasterGivesPageCells) {
  const std::vector<int> xs{10, 105, 200, 295, 390};
  const std::vector<int> ys{10, 55, 100, 140};
  const Rect rect{100.0f, 200.0f, 500.0f, 350.0f};
  TableObject table = table_at(rect);
  ASSERT_TRUE(RuledTableRecognizer::predict_std_table(ruled_raster(400, 150, xs, ys), table));
  EXPECT_EQ(table.type, nimbel::common::ObjectType::kStandardTable);
  EXPECT_EQ(table.rows, 3);
  EXPECT_EQ(table.cols, 4);
  ASSERT_EQ(table.height_of_rows.size(), 3u);
  ASSERT_EQ(table.width_of_cols.size(), 4u);
  ASSERT_EQ(table.table_cells.size(), 12u);
  for (const auto& [p, box] : table.table_cells) {
    ASSERT_EQ(p.start_row, p.end_row);
    ASSERT_EQ(p.start_col, p.end_col);
    // The middle of the drawn cell, in page points, lies in the recognized cell.
    const float x = rect.left + static_cast<float>(xs[p.start_col - 1] + xs[p.start_col]) / 2.0f;
    const float y = rect.top + static_cast<float>(ys[p.start_row - 1] + ys[p.start_row]) / 2.0f;
    EXPECT_TRUE(inside(box, x, y)) << p.start_row << "," << p.start_col;
  }
  // Outer cells reach the table's edges: the first column from 0, the last to the width.
  EXPECT_EQ(table.table_cells.front().second.left, rect.left);
  EXPECT_EQ(table.table_cells.front().second.top, rect.top);
  EXPECT_EQ(table.table_cells.back().second.right, rect.right);
  EXPECT_EQ(table.table_cells.back().second.bottom, rect.bottom);
}

// A drawing frame: a body over 85% of the frame above a title block of 2 rows by 4 columns, the
// body empty or holding a small table of 2 rows by 2 columns in its upper half. The body stays one
// cell across the title block's columns, so its text is not cut at them.
TEST(RuledTableRecognizer, TheBodyOfADrawingFrameIsOneCell) {
  for (const bool small_table : {false, true}) {
    cv::Mat raster(400, 300, CV_8UC3, cv::Scalar(255, 255, 255));
    const cv::Scalar ink(0, 0, 0);
    cv::rectangle(raster, cv::Rect(5, 5, 290, 390), ink, 2);
    cv::line(raster, {5, 365}, {295, 365}, ink, 2);
    cv::line(raster, {5, 380}, {295, 380}, ink, 2);
    for (int x : {60, 130, 210}) cv::line(raster, {x, 365}, {x, 395}, ink, 2);
    if (small_table) {
      cv::rectangle(raster, cv::Rect(30, 40, 240, 120), ink, 2);
      cv::line(raster, {30, 100}, {270, 100}, ink, 2);
      cv::line(raster, {100, 40}, {100, 160}, ink, 2);
    }
    TableObject table = table_at({0.0f, 0.0f, 300.0f, 400.0f});
    ASSERT_TRUE(RuledTableRecognizer::predict_std_table(raster, table)) << small_table;
    EXPECT_EQ(table.rows, 3) << small_table;
    EXPECT_EQ(table.cols, 4) << small_table;
    ASSERT_EQ(table.table_cells.size(), 9u) << small_table;
    const CellPosition body = table.table_cells.front().first;
    EXPECT_EQ(body.start_row, 1) << small_table;
    EXPECT_EQ(body.end_row, 1) << small_table;
    EXPECT_EQ(body.start_col, 1) << small_table;
    EXPECT_EQ(body.end_col, 4) << small_table;
  }
}

TEST(RuledTableRecognizer, HostileRastersGiveNoTable) {
  struct Case {
    const char* name;
    cv::Mat image;
  };
  const Case cases[] = {
      {"zero size", cv::Mat()},
      {"one pixel", cv::Mat(1, 1, CV_8UC3, cv::Scalar(0, 0, 0))},
      {"32767 px wide blank", cv::Mat(20, 32767, CV_8UC1, cv::Scalar(255))},
      {"single cell", ruled_raster(100, 60, {10, 90}, {10, 50})},
      {"16-bit", cv::Mat(60, 100, CV_16UC1, cv::Scalar(0))},
  };
  for (const Case& c : cases) {
    TableObject table = table_at({0.0f, 0.0f, 100.0f, 60.0f});
    EXPECT_FALSE(RuledTableRecognizer::predict_std_table(c.image, table)) << c.name;
  }
}

TEST(RuledTableRecognizer, WideRasterIsRecognizedWithinItsBounds) {
  // 32767 px wide, the outer rules at the crop's edges, two columns split at x = 16000.
  TableObject table = table_at({0.0f, 0.0f, 32767.0f, 60.0f});
  ASSERT_TRUE(RuledTableRecognizer::predict_std_table(ruled_raster(32767, 60, {1, 16000, 32765}, {1, 58}), table));
  EXPECT_EQ(table.rows, 1);
  EXPECT_EQ(table.cols, 2);
}

TEST(StdFrameNormalize, CellsFillingTheFrameReachTheTableSize) {
  // The frame predict_std_table draws around a 200 x 100 crop (5 px); two cells touching each
  // other and the frame's inside on every side are fitted to a table of 150.4 x 80.6 points.
  cv::Mat mask = cv::Mat::zeros(100, 200, CV_8UC1);
  cv::rectangle(mask, cv::Rect(0, 0, 200, 100), cv::Scalar(255), 5, cv::LINE_8);
  std::vector<Rect> cells{{3, 3, 100, 97}, {100, 3, 197, 97}};
  ASSERT_TRUE(veltable::detail::normalize_standard_cell_contours_for_frame(mask, 5, 150.4f, 80.6f, cells));
  EXPECT_EQ(cells, (std::vector<Rect>{{0, 0, 100, 81}, {100, 0, 150, 81}}));
  // Cells of a table with its own border inside the crop keep their edges.
  std::vector<Rect> inner{{12, 12, 100, 88}, {100, 12, 188, 88}};
  const std::vector<Rect> before = inner;
  EXPECT_FALSE(veltable::detail::normalize_standard_cell_contours_for_frame(mask, 5, 150.4f, 80.6f, inner));
  EXPECT_EQ(inner, before);
  // A gap along the top edge (the first cell ends at 90, the next starts at 100) is no frame fit.
  std::vector<Rect> gapped{{3, 3, 90, 97}, {100, 3, 197, 97}};
  EXPECT_FALSE(veltable::detail::normalize_standard_cell_contours_for_frame(mask, 5, 150.4f, 80.6f, gapped));
}

TEST(RuledTableRecognizer, RowBoundariesChainWithinThreePoints) {
  // Bottoms 200.0, 202.5 and 205.0 chain into one boundary 205; the fourth box starts a row.
  TableObject table = table_at({0.0f, 0.0f, 300.0f, 400.0f});
  RuledTableRecognizer::parse_table_cells(
      {{0, 100, 100, 200.0f}, {100, 100, 200, 202.5f}, {200, 100, 300, 205.0f}, {0, 205, 300, 400}}, table);
  EXPECT_EQ(table.rows, 2);
  EXPECT_EQ(table.cols, 3);
  EXPECT_EQ(table.height_of_rows, (std::vector<int32_t>{205, 195}));
  EXPECT_EQ(table.width_of_cols, (std::vector<int32_t>{100, 100, 100}));
  ASSERT_EQ(table.table_cells.size(), 4u);
  const CellPosition spanning = table.table_cells[3].first;
  EXPECT_EQ(spanning.start_row, 2);
  EXPECT_EQ(spanning.start_col, 1);
  EXPECT_EQ(spanning.end_col, 3);
}

TEST(TableCellCheck, HolesAreFilledAndSharedAnchorsRejected) {
  // A 2 x 2 grid whose bottom-right cell is missing.
  TableObject table = table_at({0.0f, 0.0f, 100.0f, 60.0f});
  RuledTableRecognizer::parse_table_cells({{2, 2, 50, 30}, {50, 2, 98, 30}, {2, 30, 50, 58}}, table);
  ASSERT_EQ(table.table_cells.size(), 3u);
  ASSERT_TRUE(TableCellCheck::check_table_cell(table));
  ASSERT_EQ(table.table_cells.size(), 4u);
  const auto& [hole, box] = table.table_cells[3];
  EXPECT_EQ(hole.start_row, 2);
  EXPECT_EQ(hole.end_row, 2);
  EXPECT_EQ(hole.start_col, 2);
  EXPECT_EQ(hole.end_col, 2);
  // Sizes: rows 30 and 60 - 30, columns 50 and 100 - 50: the last row and column end at the
  // table's edge, where the boxes of their cells end, though the contours stop at 58 and 98.
  EXPECT_EQ(box, (Rect{50.0f, 30.0f, 100.0f, 60.0f}));

  TableObject shared = table_at({0.0f, 0.0f, 100.0f, 60.0f});
  shared.rows = 1;
  shared.cols = 2;
  shared.width_of_cols = {50, 50};
  shared.height_of_rows = {60};
  shared.table_cells = {{{1, 1, 1, 1}, {0, 0, 50, 60}}, {{1, 1, 1, 2}, {0, 0, 100, 60}}};
  EXPECT_FALSE(TableCellCheck::check_table_cell(shared));
}

}  // namespace
}  // namespace ruled_table_recognizer_cases
