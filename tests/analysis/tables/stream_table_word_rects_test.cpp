#include "analysis/tables/stream_table_word_rects.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "fixtures/table_fixtures.h"

namespace {

using morvent::fixtures::laid_out_span;
using morvent::utils::StreamTableWordRects;
using nimbel::common::Rect;
using nimbel::common::TextSpan;
using veltable::StreamTableRectCandidate;

const Rect kRegion{0.0f, 0.0f, 400.0f, 100.0f};

bool holds(const std::vector<Rect>& boxes, const Rect& box) {
  return std::find(boxes.begin(), boxes.end(), box) != boxes.end();
}

TEST(StreamTableWordRects, SignAndAmountShareOneSemanticPrefixBox) {
  // "$ 1,234" from x = 100: the sign 100..105, one space, the amount 110..135 (gap 5, below the
  // near gap max(0.035 x 400, 3 x 10) = 30).
  const std::vector<TextSpan> spans{laid_out_span(U"Total", 20, 20), laid_out_span(U"$ 1,234", 100, 20),
                                    laid_out_span(U"Tax", 20, 40), laid_out_span(U"56", 125, 40)};
  std::vector<Rect> words;
  std::vector<StreamTableRectCandidate> candidates;
  const std::vector<Rect> first = StreamTableWordRects::get_stream_table_word_rects(kRegion, spans, &words, &candidates);
  ASSERT_FALSE(candidates.empty());
  EXPECT_EQ(candidates.front().label, "semantic-prefix");
  EXPECT_FLOAT_EQ(candidates.front().weight, 1.0f);
  EXPECT_EQ(first, candidates.front().rects);
  EXPECT_TRUE(holds(first, {100.0f, 20.0f, 135.0f, 30.0f}));
  EXPECT_EQ(first.size(), 4u);
  // The plain word list: the four span boxes.
  EXPECT_EQ(words.size(), 4u);
}

TEST(StreamTableWordRects, TokensSplitAtKindsAndNothingComesOfOneWord) {
  // "Total" and "1,234.50" side by side stay two boxes (gap 20 > 7).
  const std::vector<TextSpan> pair{laid_out_span(U"Total", 20, 20), laid_out_span(U"1,234.50", 65, 20)};
  const std::vector<Rect> boxes = StreamTableWordRects::get_stream_table_word_rects(kRegion, pair, nullptr, nullptr);
  EXPECT_EQ(boxes, (std::vector<Rect>{{20, 20, 45, 30}, {65, 20, 105, 30}}));

  std::vector<Rect> words{{1, 1, 2, 2}};
  std::vector<StreamTableRectCandidate> candidates;
  const std::vector<TextSpan> one{laid_out_span(U"Total", 20, 20)};
  EXPECT_TRUE(StreamTableWordRects::get_stream_table_word_rects(kRegion, one, &words, &candidates).empty());
  EXPECT_EQ(words, (std::vector<Rect>{{1, 1, 2, 2}}));
  EXPECT_TRUE(candidates.empty());
  // Spans outside the region take no part.
  EXPECT_TRUE(StreamTableWordRects::get_stream_table_word_rects({500, 500, 600, 600}, pair, &words, &candidates).empty());
}

TEST(StreamTableWordRects, VisualGapFollowsWhenWordsSplitASpan) {
  // One span holding two words 15 points apart (word gap max(3, 7.5, 6.5) = 7.5) and a second row.
  const std::vector<TextSpan> spans{laid_out_span(U"ab   cd", 20, 20), laid_out_span(U"ef", 20, 40)};
  std::vector<StreamTableRectCandidate> candidates;
  StreamTableWordRects::get_stream_table_word_rects(kRegion, spans, nullptr, &candidates);
  ASSERT_EQ(candidates.size(), 2u);
  EXPECT_EQ(candidates[0].label, "semantic-prefix");
  EXPECT_EQ(candidates[1].label, "visual-gap");
  EXPECT_EQ(candidates[1].rects, (std::vector<Rect>{{20, 20, 30, 30}, {45, 20, 55, 30}, {20, 40, 30, 50}}));
}

TEST(StreamTableWordRects, SignColumnsWidenTheGapLimit) {
  // Two columns of "$" 200 apart, each sign 50 left of its amount; token height 10, region 400
  // wide: free limit max(24, 40) = 40, column limit max(40, 0.65 x 200) = 130.
  std::vector<TextSpan> spans;
  for (const float y : {20.0f, 40.0f, 60.0f}) {
    spans.push_back(laid_out_span(U"$", 10, y));
    spans.push_back(laid_out_span(U"100", 65, y));
    spans.push_back(laid_out_span(U"$", 210, y));
    spans.push_back(laid_out_span(U"200", 265, y));
  }
  std::vector<StreamTableRectCandidate> candidates;
  StreamTableWordRects::get_stream_table_word_rects(kRegion, spans, nullptr, &candidates);
  ASSERT_FALSE(candidates.empty());
  EXPECT_EQ(candidates.front().label, "semantic-prefix");
  EXPECT_FLOAT_EQ(candidates.front().weight, 1.0f);
  EXPECT_TRUE(holds(candidates.front().rects, {10, 20, 80, 30}));
  EXPECT_EQ(candidates.front().rects.size(), 6u);
}

}  // namespace
