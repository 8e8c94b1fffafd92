/*
 * Pins down the rules of Rect, mostly through tables whose row name is printed when a check fails.
 * Validity comes first because union and overlap depend on it: both treat an invalid box
 * differently from a valid one. The last test checks containment and clipping against one fixed
 * outer box.
 */
#include "model/geometry.h"

#include <cmath>

#include <gtest/gtest.h>

namespace nimbel::common {
namespace {

TEST(RectTest, ValidityRule) {
  struct Case {
    const char* name;
    Rect rect;
    bool valid;
  };
  const Case cases[] = {
      {"ordinary", {0, 0, 10, 10}, true},          {"slightly negative", {-0.5f, -1.0f, 10, 10}, true},
      {"left equals right", {5, 0, 5, 10}, false}, {"top -1.5", {0, -1.5f, 10, 10}, false},
      {"unset sentinel", {-1, -1, -1, -1}, false}, {"zero", {0, 0, 0, 0}, false},
      {"NaN side", {0, 0, NAN, 10}, false},
  };
  for (const Case& c : cases) {
    // The argument is the lowest accepted side, inclusive: a top of -1.0 passes, -1.5 fails. Right
    // must also exceed left strictly, so 5 against 5 fails.
    EXPECT_EQ(c.rect.valid(-1.0f), c.valid) << c.name;
  }
}

TEST(RectTest, UnionRect) {
  struct Case {
    const char* name;
    Rect self;
    Rect other;
    bool force;
    Rect expected;
  };
  const Rect a{0, 0, 10, 10};
  const Rect inverted{20, 20, 15, 25};  // right < left
  const Case cases[] = {
      {"zero takes valid other", {}, a, false, a},
      {"valid grows", a, {5, -0.5f, 20, 8}, false, {0, -0.5f, 20, 10}},
      {"invalid other ignored", a, inverted, false, a},
      {"invalid other merged when forced", a, inverted, true, {0, 0, 15, 25}},
      {"invalid self replaced", inverted, a, false, a},
      {"invalid self widened when forced", inverted, a, true, {0, 0, 15, 25}},
      {"zero takes invalid other when forced", {}, inverted, true, inverted},
  };
  for (const Case& c : cases) {
    Rect r = c.self;
    // Forcing takes the outer edges even of an inverted box: left min(0, 20) = 0, right max(10,
    // 15) = 15. An all-zero self is replaced instead, so its corner at 0 does not stretch the
    // result.
    r.union_rect(c.other, c.force);
    EXPECT_EQ(r, c.expected) << c.name;
  }
}

TEST(RectTest, OverlapAndIntersection) {
  struct Case {
    const char* name;
    Rect a;
    Rect b;
    float t;
    bool intersects;
  };
  const Case cases[] = {
      {"overlapping", {0, 0, 10, 10}, {5, 5, 15, 15}, 0, true},
      {"shared edge between valid boxes", {0, 0, 10, 10}, {10, 0, 20, 10}, 0, false},
      {"shared edge with a zero-height line box", {0, 0, 10, 10}, {10, 5, 20, 5}, 0, true},
      {"separated by less than t", {0, 0, 10, 10}, {11, 11, 20, 20}, 2, true},
      {"separated by more than t", {0, 0, 10, 10}, {13, 11, 20, 20}, 2, false},
      {"apart vertically only", {0, 0, 10, 10}, {0, 12, 10, 20}, 0, false},
  };
  for (const Case& c : cases) {
    // With t = 2 a gap of 1 still counts and a gap of 3 does not.
    EXPECT_EQ(c.a.intersect(c.b, c.t), c.intersects) << c.name;
  }
}

TEST(RectTest, ContainAndIntersectRect) {
  const Rect outer{0, 0, 10, 10};
  EXPECT_TRUE(outer.contain_rect({0, 0, 10, 10}));
  EXPECT_TRUE(outer.contain_rect({2, 2, 3, 3}));
  EXPECT_FALSE(outer.contain_rect({2, 2, 11, 3}));

  EXPECT_EQ(outer.get_intersect_rect({5, -5, 20, 5}), (Rect{5, 0, 10, 5}));
  EXPECT_EQ(outer.get_intersect_rect({20, 20, 30, 30}), Rect{});
}

}  // namespace
}  // namespace nimbel::common
