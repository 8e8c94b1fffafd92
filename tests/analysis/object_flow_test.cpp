#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/geometry/object_flow.h"
#include "analysis/text_builders.h"

namespace morvent::utils::object_flow {
namespace {

using morvent::testing::line;
using morvent::testing::span;
using nimbel::common::Orientation;
using nimbel::common::TextSpan;

TextSpan oriented(nimbel::common::Rect box, Orientation orientation) {
  TextSpan s = span(box, 10);
  s.orientation = orientation;
  return s;
}

TEST(ObjectFlowTest, LineDirectionByMajorityThenUnionBox) {
  // One of each: the union 20 x 50 (ratio 0.4) reads vertically.
  EXPECT_FALSE(resolve_line_is_horizon_for_object_merge(
      {oriented({0, 0, 10, 40}, Orientation::kVertical),
       oriented({0, 40, 20, 50}, Orientation::kHorizontal)}));
  // One of each, union 60 x 20: horizontal.
  EXPECT_TRUE(resolve_line_is_horizon_for_object_merge(
      {oriented({0, 0, 10, 20}, Orientation::kVertical),
       oriented({10, 0, 60, 20}, Orientation::kHorizontal)}));
  // Unset spans with boxes too small to count, union under 10 pt: horizontal.
  EXPECT_TRUE(resolve_line_is_horizon_for_object_merge(
      {oriented({0, 0, 5, 8}, Orientation::kUnset), oriented({0, 8, 5, 9}, Orientation::kUnset)}));
  // Unset spans counted by their boxes: two tall ones outvote one wide one.
  EXPECT_FALSE(resolve_line_is_horizon_for_object_merge(
      {oriented({0, 0, 10, 40}, Orientation::kUnset), oriented({20, 0, 30, 40}, Orientation::kUnset),
       oriented({0, 50, 40, 60}, Orientation::kUnset)}));
}

TEST(ObjectFlowTest, ObjectDirectionCountsLinesWithSpans) {
  const auto s = span({0, 0, 10, 10}, 10);
  std::vector<nimbel::common::TextLine> lines = {line({s}, {0, 0, 100, 10}, true),
                                                 line({s}, {0, 20, 100, 30}, false),
                                                 line({}, {0, 40, 10, 400}, false)};
  // One horizontal line against one vertical line (the empty one does not count); the union
  // 100 x 30 is wide.
  EXPECT_TRUE(resolve_object_is_horizon_for_object_merge(lines));
  lines.push_back(line({s}, {0, 40, 10, 400}, false));
  EXPECT_FALSE(resolve_object_is_horizon_for_object_merge(lines));
}

TEST(ObjectFlowTest, LineOrderReadsRowsThenColumnsRightToLeft) {
  const auto left = line({}, {0, 0, 10, 10});
  const auto right = line({}, {20, 1, 30, 11});
  const auto lower = line({}, {0, 30, 10, 40});
  EXPECT_TRUE(line_less_for_object_merge(left, right, true));
  EXPECT_FALSE(line_less_for_object_merge(right, left, true));
  EXPECT_TRUE(line_less_for_object_merge(right, lower, true));

  const auto right_column = line({}, {50, 0, 60, 100});
  const auto left_column = line({}, {0, 0, 10, 100});
  const auto lower_in_right = line({}, {50, 110, 60, 200});
  EXPECT_TRUE(line_less_for_object_merge(right_column, left_column, false));
  EXPECT_TRUE(line_less_for_object_merge(right_column, lower_in_right, false));
}

TEST(ObjectFlowTest, SortSpansHandlesNonTransitiveSameLineTest) {
  // A staircase: each span is on one line with its neighbours but not with spans further
  // away, and the left edges run against the steps. The comparison is not a strict weak
  // order; the sort must still finish in range and keep every span.
  std::vector<TextSpan> spans;
  for (int i = 0; i < 64; ++i) {
    const float top = static_cast<float>(i) * 2.0f;
    const float left = static_cast<float>((i * 37) % 64) * 10.0f;
    spans.push_back(span({left, top, left + 8, top + 10}, 10));
  }
  std::vector<float> tops_before;
  for (const auto& s : spans) tops_before.push_back(s.rect.top);
  sort_spans(spans, true);
  std::vector<float> tops_after;
  for (const auto& s : spans) tops_after.push_back(s.rect.top);
  std::sort(tops_before.begin(), tops_before.end());
  std::sort(tops_after.begin(), tops_after.end());
  EXPECT_EQ(tops_before, tops_after);

  // Plain input: one row given right to left, then a lower row.
  std::vector<TextSpan> plain = {span({50, 30, 60, 40}, 10), span({20, 0, 30, 10}, 10),
                                 span({0, 1, 10, 11}, 10)};
  sort_spans(plain, true);
  EXPECT_EQ(plain[0].rect.left, 0);
  EXPECT_EQ(plain[1].rect.left, 20);
  EXPECT_EQ(plain[2].rect.top, 30);
}

}  // namespace
}  // namespace morvent::utils::object_flow
