#include "analysis/rows/span_visual_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/rows/row_builders.h"

namespace morvent::utils {
namespace {

using nimbel::common::Char;
using nimbel::common::TextSpan;
using testing::span_of;
using testing::texts;
using testing::word;

TEST(SpanVisualOrder, SourceFlowSortOrdersByBaselineThenFixesRowsByLeftEdge) {
  struct Case {
    const char* name;
    float second_bottom;
    std::vector<std::string> order;
  };
  // "ab" stands right of "cd"; their baselines (glyph bottoms) differ by 0.2 or by 4 pt, and
  // max(0.35 x 10, 2) = 3.5 is the row tolerance.
  const Case cases[] = {{"one row", 110.2f, {"cd", "ab"}}, {"two rows", 114.0f, {"ab", "cd"}}};
  for (const Case& c : cases) {
    std::vector<TextSpan> spans = {span_of(word("ab", 50, 100, 10)),
                                   span_of(word("cd", 0, c.second_bottom - 10, 10))};
    sort_source_flow_spans_in_visual_order(spans);
    EXPECT_EQ(texts(spans), c.order) << c.name;
  }
}

TEST(SpanVisualOrder, SpanWithoutBaselineSortsAtTheMeanBaselineOfItsSourceObjects) {
  TextSpan borrowed =
      span_of(testing::joined(word("xx", 100, 300, 10, 5, 1, 1), word("y", 110, 300, 10, 5, 2, 5)));
  borrowed.is_ocr = true;  // no baseline of its own
  std::vector<TextSpan> spans = {borrowed, span_of(word("lower", 200, 140, 10, 5, 2, 5)),
                                 span_of(word("upper", 0, 100, 10, 5, 1, 1))};
  sort_source_flow_spans_in_visual_order(spans);
  // Borrowed baselines 110, 110 and 150: the upper median is 110, the row of "upper"; "lower"
  // stands right of it, so the row fix-up leaves it in place.
  EXPECT_EQ(texts(spans), (std::vector<std::string>{"upper", "xxy", "lower"}));
}

TEST(SpanVisualOrder, OverlappingSpansOfOneRowReturnToSourceOrder) {
  struct Case {
    const char* name;
    int first_index;
    int second_index;
    std::vector<std::string> order;
  };
  const Case cases[] = {{"same source page object", 3, 3, {"xy", "ab"}},
                        {"earlier source page object first", 2, 3, {"ab", "xy"}}};
  for (const Case& c : cases) {
    TextSpan first = span_of(word("ab", 0, 100, 10));
    TextSpan second = span_of(word("xy", 5, 101, 10));
    for (Char& ch : first.chars) ch.char_index = c.first_index;
    for (Char& ch : second.chars) ch.char_index = c.second_index;
    std::vector<TextSpan> spans = {second, first};
    sort_spans_in_visual_order(spans);
    EXPECT_EQ(texts(spans), c.order) << c.name;
  }
}

}  // namespace
}  // namespace morvent::utils
