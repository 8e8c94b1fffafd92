/*
 * Checks how one span is cut into several: split_span_at_gaps shortens the span it is given to the
 * first piece and returns the later ones, and split_hyphen then takes the trailing hyphen off such
 * a piece.
 */
#include "model/span_splits.h"

#include "analysis/text_builders.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace morvent::utils {
namespace {

using nimbel::common::Char;
using nimbel::common::Rect;
using nimbel::common::TextSpan;

// A trailing hyphen as the text page marks it.
Char hyphen_at(float left, float right) {
  Char c = testing::glyph('-', Rect{left, 100, right, 112});
  c.hyphen = true;
  return c;
}

TEST(SpanSplitsTest, GapsAndTrailingHyphensSplitSpans) {
  TextSpan span;
  // The gaps are 22.5 - 12 = 10.5 and 38.1 - 28 = 10.1, so the cuts fall before c and d; the
  // hyphen touches d at 44 and stays with it.
  span.chars = {testing::glyph('a', Rect{0, 100, 6, 112}), testing::glyph('b', Rect{6, 100, 12, 112}),
                testing::glyph('c', Rect{22.5f, 100, 28, 112}), testing::glyph('d', Rect{38.1f, 100, 44, 112}),
                hyphen_at(44, 48)};
  const std::vector<TextSpan> pieces = split_span_at_gaps(span);
  EXPECT_EQ(span.text, "ab");
  EXPECT_EQ(span.rect, (Rect{0, 100, 12, 112}));
  ASSERT_EQ(pieces.size(), 2u) << "10.5 pt gap cuts, 10.1 pt cuts";
  EXPECT_EQ(pieces[0].text, "c");
  EXPECT_EQ(pieces[1].text, "d-");

  TextSpan last = pieces[1];
  std::optional<TextSpan> hyphen = split_hyphen(last);
  ASSERT_TRUE(hyphen.has_value());
  EXPECT_EQ(hyphen->text, "-");
  EXPECT_TRUE(hyphen->style.trailing_flags[0]) << "the hyphen-span flag";
  EXPECT_EQ(last.text, "d");
  EXPECT_EQ(last.rect.right, 44.0f);

  TextSpan garbled;
  garbled.unmapped_text = true;
  garbled.chars = {testing::glyph('a', Rect{0, 100, 6, 112}), testing::glyph('b', Rect{30, 100, 36, 112})};
  EXPECT_TRUE(split_span_at_gaps(garbled).empty()) << "garbled spans are not cut";
  TextSpan lone;
  // With the hyphen as the only glyph there is no word to take it from, so nothing is split off.
  lone.chars = {hyphen_at(0, 4)};
  EXPECT_FALSE(split_hyphen(lone).has_value());
}

}  // namespace
}  // namespace morvent::utils
