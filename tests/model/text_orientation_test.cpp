/*
 * Pins the aspect ratios at which a box or a span changes orientation, and which evidence wins
 * when several disagree. The box helpers see only a rectangle and two limits, while the span
 * helper looks at rotation first, then at the union of the glyph boxes, and last at the fallback
 * its caller passes in.
 */
#include <gtest/gtest.h>

#include "analysis/vel_algorithm.h"
#include "analysis/text_builders.h"

namespace morvent::utils {
namespace {

using morvent::testing::glyph;
using nimbel::common::Orientation;
using nimbel::common::Rect;
using nimbel::common::TextSpan;

TEST(TextOrientationTest, BoxOrientationAndHorizontalTest) {
  struct Case {
    const char* name;
    Rect box;
    float hi;
    float lo;
    Orientation orientation;
    bool horizontal;
  };
  // The ratio is width over height and the lower limit is inclusive: 20 / 32 = 0.625 is vertical,
  // while 20 / 30 = 0.667 lies between the limits and stays unset. An unset box still counts as
  // horizontal, so only the vertical rows expect false. The invalid box would have ratio 100 / 15
  // = 6.67, yet its negative top leaves it unset.
  const Case cases[] = {
      {"100 x 10", {0, 0, 100, 10}, 1.6f, 0.625f, Orientation::kHorizontal, true},
      {"10 x 100", {0, 0, 10, 100}, 1.6f, 0.625f, Orientation::kVertical, false},
      {"9 x 100: side under 10", {0, 0, 9, 100}, 1.6f, 0.625f, Orientation::kUnset, true},
      {"20 x 30: ratio 0.667", {0, 0, 20, 30}, 1.6f, 0.625f, Orientation::kUnset, true},
      {"20 x 32: ratio 0.625", {0, 0, 20, 32}, 1.6f, 0.625f, Orientation::kVertical, false},
      // Non-positive limits select 1.6 and 0.2.
      {"20 x 32, default limits", {0, 0, 20, 32}, 0, 0, Orientation::kUnset, true},
      {"20 x 100, default limits", {0, 0, 20, 100}, 0, 0, Orientation::kVertical, false},
      {"invalid box", {0, -5, 100, 10}, 1.6f, 0.625f, Orientation::kUnset, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VELAlgorithm::cal_text_line_orientation_by_rect(c.box, c.hi, c.lo), c.orientation)
        << c.name;
    EXPECT_EQ(VELAlgorithm::is_text_line_horizontal_by_rect(c.box, c.hi, c.lo), c.horizontal)
        << c.name;
  }
}

// Fills only the glyphs; the span's own rect and rotation keep their defaults, so the result has
// to come from the glyph boxes.
TextSpan glyph_column(std::initializer_list<Rect> boxes) {
  TextSpan s;
  for (const Rect& box : boxes) s.chars.push_back(glyph('a', box));
  return s;
}

TEST(TextOrientationTest, SpanOrientationFromRotationThenGlyphUnion) {
  // Three stacked glyphs, union 10 x 40 (aspect 0.25): vertical.
  const auto tall = glyph_column({{0, 0, 10, 13}, {0, 13, 10, 26}, {0, 26, 10, 40}});
  EXPECT_EQ(VELAlgorithm::cal_text_span_orientation(tall, Orientation::kHorizontal),
            Orientation::kVertical);
  // Union 12 x 40: aspect exactly 0.3 takes the fallback.
  const auto edge = glyph_column({{0, 0, 12, 13}, {0, 13, 12, 26}, {0, 26, 12, 40}});
  EXPECT_EQ(VELAlgorithm::cal_text_span_orientation(edge, Orientation::kHorizontal),
            Orientation::kHorizontal);
  EXPECT_EQ(VELAlgorithm::cal_text_span_orientation(edge, Orientation::kVertical),
            Orientation::kVertical);

  // A rotated run of two reads horizontally whatever its glyphs; a single rotated glyph
  // falls through to the glyph test and, alone, to the fallback.
  auto rotated = tall;
  // The glyphs still form the 10 x 40 column that read as vertical above, and the fallback is
  // vertical too, so a horizontal answer can come only from the rotation.
  rotated.rotation = 1.0f;
  EXPECT_EQ(VELAlgorithm::cal_text_span_orientation(rotated, Orientation::kVertical),
            Orientation::kHorizontal);
  auto single = glyph_column({{0, 0, 10, 40}});
  single.rotation = 1.0f;
  EXPECT_EQ(VELAlgorithm::cal_text_span_orientation(single, Orientation::kVertical),
            Orientation::kVertical);
}

}  // namespace
}  // namespace morvent::utils
