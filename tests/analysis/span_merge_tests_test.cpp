#include <cmath>

#include <gtest/gtest.h>

#include "analysis/geometry/span_merge_tests.h"
#include "analysis/text_builders.h"

namespace morvent::utils::span_merge_tests {
namespace {

using morvent::testing::glyph;
using morvent::testing::span;
using nimbel::common::Orientation;
using nimbel::common::TextSpan;

TEST(SpanMergeTest, GapMustStayUnderLargerPitchAndFivePoints) {
  const auto a = span({0, 0, 2, 10}, 10);
  EXPECT_TRUE(SpanMergeTests::should_merge_spans(a, span({6.9f, 0, 8.9f, 10}, 10)));
  EXPECT_FALSE(SpanMergeTests::should_merge_spans(a, span({7, 0, 9, 10}, 10)));
}

TEST(SpanMergeTest, InlineScriptIsExemptFromFontSizeRuleOnlyOnAxis) {
  // A 7 pt span 0.5 pt after a 12 pt span, overlapping it vertically.
  const auto base = span({0, 0, 40, 12}, 12, 4);
  const auto script = span({40.5f, 0, 50.5f, 7}, 7);
  EXPECT_TRUE(SpanMergeTests::has_inline_script_relationship(base, script));
  EXPECT_TRUE(should_merge_spans_on_axis(base, script, true));
  EXPECT_FALSE(SpanMergeTests::should_merge_spans(base, script));
}

// A span turned by `angle` whose pens lie at the given distances along its reading direction
// from (100, 100), shifted `across` perpendicular to it.
TextSpan rotated_span(float angle, std::initializer_list<float> along, float across = 0) {
  TextSpan s = span({90, 60, 140, 110}, 10, 0);
  s.rotation = angle;
  const float c = std::cos(angle);
  const float sn = std::sin(angle);
  for (const float t : along) {
    auto g = glyph('a', {90, 60, 140, 110});
    g.origin = {100 + t * c + across * sn, 100 - t * sn + across * c};
    s.chars.push_back(g);
  }
  return s;
}

TEST(SpanMergeTest, RotatedSpansMergeAlongTheirOwnAxis) {
  // Pens of the first span at 0, 5, 10: pitch 10 / 3; the allowance is max(pitch, 5) = 5.
  const auto first = rotated_span(0.5f, {0, 5, 10});
  EXPECT_TRUE(SpanMergeTests::should_merge_spans(first, rotated_span(0.5f, {14, 19})));
  EXPECT_FALSE(SpanMergeTests::should_merge_spans(first, rotated_span(0.5f, {16, 21})));
  // Across distance 9 exceeds max(0.8 x 10, 3).
  EXPECT_FALSE(SpanMergeTests::should_merge_spans(first, rotated_span(0.5f, {14, 19}, 9)));
  EXPECT_FALSE(SpanMergeTests::should_merge_spans(first, rotated_span(0.6f, {14, 19})));
}

TEST(SpanMergeTest, ObjectFlowFollowsOrientationsAndTheUnionBox) {
  auto top = span({0, 0, 10, 10}, 10);
  auto below = span({0, 12, 10, 22}, 10);
  // Unset orientations: the union 10 x 22 reads vertically, so the column test merges them.
  top.orientation = below.orientation = Orientation::kUnset;
  EXPECT_TRUE(should_merge_spans_by_object_flow(top, below));
  below.orientation = Orientation::kVertical;
  EXPECT_TRUE(should_merge_spans_by_object_flow(top, below));
  top.orientation = Orientation::kHorizontal;
  EXPECT_FALSE(should_merge_spans_by_object_flow(top, below));
}

}  // namespace
}  // namespace morvent::utils::span_merge_tests
