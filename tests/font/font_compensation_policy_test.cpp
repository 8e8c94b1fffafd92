#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "font/font_compensation_policy.h"

namespace font {
namespace {

TEST(FontCompensationPolicyTest, TightSpacingBecomesNarrowerScale) {
  struct Case {
    const char* name;
    DocxTrackingSerializationEvidence evidence;
    int32_t scale;
    int32_t spacing;
  };
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      // -2 pt over 100 pt: ceil(200 / 100) = 2 points of scale; (-2 + 2) x 20 = 0 twips left.
      {"tracking example", {100, -40, 12.0f, 100.0f}, 98, 0},
      // -2 pt over 150 pt: ceil(1.33) = 2; (-2 + 3) x 20 = 20 twips left.
      {"rest kept as spacing", {100, -40, 12.0f, 150.0f}, 98, 20},
      // -0.25 pt is below 2.5 % of 12 pt (0.3 pt).
      {"loose spacing unchanged", {100, -5, 12.0f, 100.0f}, 100, -5},
      {"positive spacing unchanged", {100, 40, 12.0f, 100.0f}, 100, 40},
      // ceil(100 x 2 / 3) = 67: 100 - 67 = 33 is still above 32.
      {"scale just above the floor", {100, -40, 12.0f, 3.0f}, 33, 0},
      // ceil(100 x 2 / 2.9) = 69: 31 is not above 32.
      {"scale floor keeps input", {100, -40, 12.0f, 2.9f}, 100, -40},
      {"no width", {100, -40, 12.0f, 0.0f}, 100, -40},
      {"width not a number", {100, -40, 12.0f, kNaN}, 100, -40},
      {"no size", {100, -40, 0.0f, 100.0f}, 100, -40},
  };
  for (const Case& c : cases) {
    const auto [scale, spacing] = FontCompensationPolicy::resolve_docx_tracking_serialization(c.evidence);
    EXPECT_EQ(scale, c.scale) << c.name;
    EXPECT_EQ(spacing, c.spacing) << c.name;
  }
}

}  // namespace
}  // namespace font
