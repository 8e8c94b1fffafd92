#include "model/span_order.h"

#include "analysis/text_builders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvent::utils {
namespace {

using nimbel::common::Char;
using nimbel::common::Rect;
using nimbel::common::TextSpan;

TEST(SpanOrderTest, SortIsLineByLineThenLeftToRight) {
  const auto span_at = [](float left, float top, float right, float bottom) {
    TextSpan s;
    s.rect = Rect{left, top, right, bottom};
    s.text = std::to_string(static_cast<int>(left)) + "," + std::to_string(static_cast<int>(top));
    return s;
  };
  // A tall span that is "on the same line" as two spans which are not on one line with each
  // other: a pairwise same-line comparison is not transitive here.
  std::vector<TextSpan> spans = {span_at(300, 100, 340, 112), span_at(10, 94, 50, 130),
                                 span_at(100, 118, 140, 130), span_at(5, 200, 40, 212),
                                 span_at(200, 100, 240, 112)};
  sort_spans(spans);
  std::vector<std::string> order;
  for (const TextSpan& s : spans) order.push_back(s.text);
  EXPECT_EQ(order, (std::vector<std::string>{"10,94", "100,118", "200,100", "300,100", "5,200"}));
}

TEST(SpanOrderTest, DuplicatesMergeAndOverlapsAreTrimmed) {
  TextSpan a;
  a.chars = {testing::glyph('x', Rect{0, 100, 10, 112}), testing::glyph('y', Rect{10, 100, 20, 112})};
  a.rect = Rect{0, 100, 20, 112};
  TextSpan b = a;
  b.rect = Rect{0.4f, 100, 20.4f, 112};
  TextSpan other;
  other.chars = {testing::glyph('z', Rect{18, 100, 30, 112})};
  other.rect = Rect{18, 100, 30, 112};
  std::vector<TextSpan> spans = {a, b, other};
  merge_duplicate_spans(spans);
  EXPECT_EQ(spans[0].rect, (Rect{}));
  // The later of two equally wide copies takes the union (0..20.4), then its overlap with z is
  // trimmed at z's left edge.
  EXPECT_EQ(spans[1].rect, (Rect{0, 100, 18, 112}));
  EXPECT_EQ(spans[2].rect, (Rect{18, 100, 30, 112}));
}

}  // namespace
}  // namespace morvent::utils
