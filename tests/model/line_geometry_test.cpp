#include <gtest/gtest.h>

#include "analysis/vel_algorithm.h"

namespace morvent::utils {
namespace {

using nimbel::common::Rect;

TEST(LineGeometryTest, SameLineSeparationAndCentreRule) {
  struct Case {
    const char* name;
    Rect a;
    Rect b;
    bool horizontal;
    bool expected;
  };
  const Case cases[] = {
      // Centres 10 and 20.75: 10.75 < 0.55 x 20 = 11; the 0.25 gap is under the 0.3 separation.
      {"20pt over 1pt, gap 0.25", {0, 0, 50, 20}, {0, 20.25f, 50, 21.25f}, true, true},
      {"20pt over 1pt, gap 0.35", {0, 0, 50, 20}, {0, 20.35f, 50, 21.35f}, true, false},
      // Left edge -2 makes the box invalid: the strict separation test still finds no gap.
      {"invalid box, gap 0.25", {-2, 0, 50, 20}, {0, 20.25f, 50, 21.25f}, true, true},
      {"invalid box, gap 0.35", {-2, 0, 50, 20}, {0, 20.35f, 50, 21.35f}, true, false},
      // Heights 10 and 2: 0.55 x 10 = 5.5 against centre distances 5.4 and 5.6.
      {"centres 5.4 apart", {0, 0, 10, 10}, {20, 9.4f, 30, 11.4f}, true, true},
      {"centres 5.6 apart", {0, 0, 10, 10}, {20, 9.6f, 30, 11.6f}, true, false},
      {"one column", {0, 0, 20, 100}, {1, 120, 19, 200}, false, true},
      {"columns side by side", {0, 0, 20, 100}, {30, 0, 50, 100}, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VELAlgorithm::is_same_line(c.a, c.b, c.horizontal), c.expected) << c.name;
    EXPECT_EQ(VELAlgorithm::is_same_line(c.b, c.a, c.horizontal), c.expected)
        << c.name << " (swapped)";
  }
}

}  // namespace
}  // namespace morvent::utils
