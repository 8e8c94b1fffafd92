/*
 * Pins the segment and box predicates to small hand-computed cases, mostly just inside or outside
 * a tolerance or threshold. The calls are independent and share no state.
 */
#include <gtest/gtest.h>

#include "analysis/vel_algorithm.h"

namespace morvent::utils {
namespace {

using nimbel::common::Point;
using nimbel::common::Rect;

TEST(SegmentTestsTest, AxisSegmentsOverlapWithinTolerance) {
  // Rows 0.5 apart, tolerance 1: x ranges [0, 10] and [10.8, 20] overlap, [11.5, 20] do not.
  EXPECT_TRUE(VELAlgorithm::isHorizontalOverlap({0, 5}, {10, 5}, {10.8f, 5.5f}, {20, 5.5f}, 1));
  EXPECT_FALSE(VELAlgorithm::isHorizontalOverlap({0, 5}, {10, 5}, {11.5f, 5.5f}, {20, 5.5f}, 1));
  // The x ranges coincide, but the first segment rises by 1, which is enough to reject it.
  EXPECT_FALSE(VELAlgorithm::isHorizontalOverlap({0, 5}, {10, 6}, {0, 5}, {10, 5}, 1));
  // The second segment runs from 20 back to 10.8, so endpoint order must not matter; the gap of
  // 0.8 is within the tolerance.
  EXPECT_TRUE(VELAlgorithm::isVerticalOverlap({5, 0}, {5, 10}, {5.5f, 20}, {5.5f, 10.8f}, 1));
  EXPECT_FALSE(VELAlgorithm::isVerticalOverlap({5, 0}, {5, 10}, {7, 0}, {7, 10}, 1));
}

TEST(SegmentTestsTest, CoveredShareOfSegmentB) {
  const Point a1{0, 0};
  const Point a2{100, 0};
  // B runs from 50 to 150 and A covers it up to 100, so the share is 50 / 100.
  EXPECT_DOUBLE_EQ(VELAlgorithm::coveredRate(a1, a2, {50, 0}, {150, 0}, 0.01), 0.5);
  EXPECT_DOUBLE_EQ(VELAlgorithm::coveredRate(a1, a2, {20, 0}, {80, 0}, 0.01), 1.0);
  EXPECT_DOUBLE_EQ(VELAlgorithm::coveredRate(a1, a2, {80, 0}, {20, 0}, 0.01), 1.0);
  EXPECT_DOUBLE_EQ(VELAlgorithm::coveredRate(a1, a2, {50, -10}, {50, 10}, 0.01), 0.0);
  EXPECT_DOUBLE_EQ(VELAlgorithm::coveredRate(a1, a2, {150, 0}, {250, 0}, 0.01), 0.0);
  // A segment A of zero length covers nothing.
  EXPECT_DOUBLE_EQ(VELAlgorithm::coveredRate(a1, a1, {0, 0}, {10, 0}, 0.01), 0.0);
  // Opposite directions still count as parallel.
  EXPECT_TRUE(VELAlgorithm::isAlmostParallel(a1, a2, {0, 1}, {-50, 1}, 0.01));
  EXPECT_FALSE(VELAlgorithm::isAlmostParallel(a1, a2, {0, 0}, {10, 10}, 0.01));
}

TEST(SegmentTestsTest, BoxOverlapShares) {
  // Whole-point overlap (2, 2)-(10, 10) = 64 of the smaller area 100: 0.64.
  const Rect a{0, 0, 10, 10};
  const Rect b{2.7f, 2.2f, 30, 30};
  EXPECT_TRUE(VELAlgorithm::isNearlyContainedOrOverlapped(a, b, 0.6));
  EXPECT_FALSE(VELAlgorithm::isNearlyContainedOrOverlapped(a, b, 0.7));
  // Boxes that only touch have zero overlap, and that fails even a threshold of 0.
  EXPECT_FALSE(VELAlgorithm::isNearlyContainedOrOverlapped(a, {10, 0, 20, 10}, 0));
  EXPECT_FLOAT_EQ(get_rect_intersection_area(a, {5, 5, 20, 20}), 25);
  EXPECT_EQ(get_rect_intersection_area(a, {10, 0, 20, 10}), 0);
  // The tolerance is inclusive: a difference of exactly 0.5 passes.
  EXPECT_TRUE(VELAlgorithm::isEqual(1.0, 1.5, 0.5));
  EXPECT_FALSE(VELAlgorithm::isEqual(1.0, 1.6, 0.5));
}

}  // namespace
}  // namespace morvent::utils
