/*
 * Exercises the small measures used to judge whether spans go together: font size, rotation,
 * extent, orientation and layout origin. A helper builds spans from a box and a size, then single
 * fields are changed to reach the next fallback or the other side of a threshold. Missing values,
 * such as a zero size or extent and an unset orientation, do not count as a conflict.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "analysis/geometry/inline_script.h"
#include "analysis/text_builders.h"
#include "model/span_measures.h"

namespace morvent::utils::span_measures_cases {
namespace {

using morvent::testing::span;

TEST(SpanMeasuresTest, FontSizeCompatibility) {
  struct Case {
    const char* name;
    float a;
    float b;
    bool expected;
  };
  const Case cases[] = {
      {"5 and 5.8: 0.8 <= 1 below 6 pt", 5.0f, 5.8f, true},
      {"5 and 6.2: 1.2 > 1 below 6 pt", 5.0f, 6.2f, false},
      {"12 and 17: 5 <= 10, 5/12 <= 0.5", 12.0f, 17.0f, true},
      {"12 and 18.5: 6.5/12 > 0.5", 12.0f, 18.5f, false},
      {"unknown size always compatible", 0.0f, 30.0f, true},
      {"NaN size always compatible", std::numeric_limits<float>::quiet_NaN(), 30.0f, true},
  };
  for (const Case& c : cases) {
    // Side by side and far apart, so that no inline-script exemption applies.
    const auto a = span({0, 0, 10, 10}, c.a);
    const auto b = span({100, 0, 110, 10}, c.b);
    EXPECT_EQ(font_sizes_are_compatible(a, b), c.expected) << c.name;
    // Dividing by the first span's size would break this for 12 and 18.5: 6.5 / 18.5 = 0.35 would
    // pass, while 6.5 / 12 = 0.54 does not.
    EXPECT_EQ(font_sizes_are_compatible(b, a), c.expected) << c.name << " (swapped)";
  }
}

TEST(SpanMeasuresTest, RotationFoldingAndUnrotatedSpans) {
  // The raw difference, 6.283, is about 0.0002 short of a full turn, so folding leaves nearly
  // nothing.
  EXPECT_LT(normalized_rotation_delta(3.1415f, -3.1415f), kRotationTolerance);
  EXPECT_NEAR(normalized_rotation_delta(0.5f, 0.25f), 0.25f, 1e-6f);
  auto a = span({0, 0, 10, 10}, 10);
  a.rotation = 0.0005f;
  auto b = a;
  b.rotation = -0.0005f;
  EXPECT_FALSE(has_nonzero_rotation(a));
  EXPECT_FALSE(has_nonzero_rotation(b));
  b.rotation = 0.002f;
  EXPECT_TRUE(has_nonzero_rotation(b));
}

TEST(SpanMeasuresTest, EffectiveFontSizeFallsBackToFallbackSizeThenBoxHeight) {
  auto s = span({0, 0, 10, 7}, 11);
  EXPECT_EQ(effective_span_font_size(s), 11.0f);
  s.style.font_size = 0;
  s.max_font_value = 9;
  EXPECT_EQ(effective_span_font_size(s), 9.0f);
  s.max_font_value = -1;
  EXPECT_EQ(effective_span_font_size(s), 7.0f);
  s.rect = {};
  EXPECT_EQ(effective_span_font_size(s), 0.0f);
  // The span still measures 0 here, so the box height of 4 in the second argument sets the
  // maximum.
  EXPECT_EQ(max_effective_font_size({&s, 1}, {0, 0, 5, 4}), 4.0f);
}

TEST(SpanMeasuresTest, UpperMedianIgnoresNaN) {
  EXPECT_EQ(median_value({}), 0.0f);
  // Sorted as 1, 2, 3, 4, an even count takes the upper middle value, 3, and not the mean 2.5.
  EXPECT_EQ(median_value({3, 1, 2, 4}), 3.0f);
  EXPECT_EQ(median_value({5, std::nanf(""), 1, 3}), 3.0f);
}

TEST(SpanMeasuresTest, ExtentsAndProvenance) {
  EXPECT_TRUE(positive_extents_are_compatible(10, 15));
  EXPECT_FALSE(positive_extents_are_compatible(10, 15.5f));
  EXPECT_TRUE(positive_extents_are_compatible(0, 100));

  auto s = span({0, 0, 10, 10}, 10);
  EXPECT_FALSE(has_ocr_layout_provenance(s));
  s.source_line_id = 7;
  EXPECT_TRUE(has_ocr_layout_provenance(s));

  using nimbel::common::Orientation;
  EXPECT_TRUE(orientations_conflict(Orientation::kHorizontal, Orientation::kVertical));
  EXPECT_FALSE(orientations_conflict(Orientation::kUnset, Orientation::kVertical));
}

}  // namespace
}  // namespace morvent::utils::span_measures_cases
