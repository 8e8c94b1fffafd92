/*
 * Checks the recognizer on small made-up input, without a PDF. A regular word grid goes through
 * word box building and prediction and must come back as the same grid; input that is too small
 * must be refused with the table unchanged; and the rectangle cleanup is called directly on a list
 * with one rectangle for each reason to drop it.
 */
#include "analysis/tables/stream_table_recognizer.h"

#include <gtest/gtest.h>

#include <opencv2/core.hpp>

#include "fixtures/table_fixtures.h"
#include "analysis/tables/stream_table_word_rects.h"

namespace stream_table_recognizer_cases {
namespace {

using morvent::utils::StreamTableWordRects;
using nimbel::common::Rect;
using nimbel::common::TableObject;
using nimbel::common::TextSpan;
using veltable::StreamTableRecognizer;
using veltable::StreamTableRectCandidate;

// All four edges are inclusive, so a point on the border of two cells is inside both.
bool inside(const Rect& r, float x, float y) { return r.left <= x && x <= r.right && r.top <= y && y <= r.bottom; }

TEST(StreamTableRecognizer, WordGridGivesItsGridInPagePoints) {
  const Rect region{100.0f, 200.0f, 400.0f, 310.0f};
  // 4 rows and 3 columns of 40-point words at x = 120, 220, 320 and y = 220, 240, 260, 280.
  const std::vector<TextSpan> spans = morvent::fixtures::word_grid_spans(4, 3, 120.0f, 220.0f);
  std::vector<Rect> words;
  std::vector<StreamTableRectCandidate> candidates;
  const std::vector<Rect> boxes = StreamTableWordRects::get_stream_table_word_rects(region, spans, &words, &candidates);
  ASSERT_EQ(boxes.size(), 12u);
  // The crop is plain white and measures 300 x 110, the region's size at one pixel per point. It
  // shows no rules, so the grid has to come from the word boxes.
  const cv::Mat crop(110, 300, CV_8UC3, cv::Scalar(255, 255, 255));
  TableObject table;
  table.rect = region;
  ASSERT_TRUE(StreamTableRecognizer::predict_stream_table(crop, boxes, candidates, words, table));
  EXPECT_EQ(table.rows, 4);
  EXPECT_EQ(table.cols, 3);
  // The table's box shrinks to its words: 120..360 by 220..290.
  EXPECT_EQ(table.rect, (Rect{120.0f, 220.0f, 360.0f, 290.0f}));
  ASSERT_EQ(table.table_cells.size(), 12u);
  // Span i is compared with cell i, so this also fixes the order of the cells: they must follow
  // the order of the spans.
  for (std::size_t i = 0; i < spans.size(); ++i) {
    const Rect& w = spans[i].rect;
    EXPECT_TRUE(inside(table.table_cells[i].second, (w.left + w.right) / 2, (w.top + w.bottom) / 2)) << i;
  }
}

TEST(StreamTableRecognizer, TooLittleInputLeavesTheTableUntouched) {
  const cv::Mat crop(110, 300, CV_8UC3, cv::Scalar(255, 255, 255));
  struct Case {
    const char* name;
    cv::Mat crop;
    std::vector<Rect> boxes;
  };
  // Each case breaks one condition only: the first has a usable crop but a single box, the second
  // has two boxes but no image.
  const Case cases[] = {
      {"one word box", crop, {{120, 220, 160, 230}}},
      {"empty crop", cv::Mat(), {{120, 220, 160, 230}, {220, 220, 260, 230}}},
  };
  for (const Case& c : cases) {
    TableObject table;
    table.rect = {100.0f, 200.0f, 400.0f, 310.0f};
    EXPECT_FALSE(StreamTableRecognizer::predict_stream_table(c.crop, c.boxes, {}, {}, table)) << c.name;
    // A successful call shrinks the rect to the words, so an unchanged rect shows that nothing was
    // written before the refusal.
    EXPECT_EQ(table.rect, (Rect{100.0f, 200.0f, 400.0f, 310.0f})) << c.name;
    EXPECT_EQ(table.rows, 0) << c.name;
  }
}

TEST(StreamTableRecognizer, CleanupDropsSliversFramesAndOverlaps) {
  // The first rectangle covers 95 x 95 = 9025 of 10000, a share of 0.9025.
  std::vector<Rect> rects{{0, 0, 95, 95},    // more than 0.85 of the 100 x 100 frame
                          {10, 10, 13, 40},  // 3 wide: a sliver
                          {50, 10, 90, 20},  {60, 12, 70, 18},  // the smaller, inside, goes
                          {10, 50, 40, 60}};
  StreamTableRecognizer::cleanup_cell_rects({0, 0, 100, 100}, rects);
  // The comparison is ordered: the survivors must keep their input order.
  EXPECT_EQ(rects, (std::vector<Rect>{{50, 10, 90, 20}, {10, 50, 40, 60}}));
}

}  // namespace
}  // namespace stream_table_recognizer_cases
