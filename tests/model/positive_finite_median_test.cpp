/*
 * Runs a table of inputs through the median and compares the optionals exactly: zero, negative,
 * NaN and infinite values are dropped first, and an input with nothing left gives nullopt.
 */
#include "model/positive_finite_median.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(PositiveFiniteMedianTest, MedianOfThePositiveFiniteValues) {
  constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  // The smallest positive double, which a filter demanding normal values would drop.
  constexpr double kSubnormal = std::numeric_limits<double>::denorm_min();
  struct Case {
    const char* name;
    std::vector<double> values;
    std::optional<double> median;
  };
  const Case cases[] = {
      {"odd count after dropping", {3, -1, kNan, 1, 2}, 2.0},
      {"even count: mean of the middle two", {4, 1, 3, 2}, 2.5},
      {"nothing positive", {0, -2}, std::nullopt},
      {"signed zero and infinities go", {-0.0, kInfinity, -kInfinity, 5}, 5.0},
      {"a subnormal stays", {kSubnormal}, kSubnormal},
      {"empty", {}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(morvent::common::positive_finite_median(c.values), c.median) << c.name;
}

}  // namespace
