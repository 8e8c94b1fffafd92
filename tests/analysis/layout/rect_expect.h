/*
 * Compares two rectangles edge by edge with gtest's float tolerance; the checks are non-fatal, so
 * one call reports every differing edge under the given name.
 */
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "model/geometry.h"

namespace morvent::testing {

inline void expect_rect(const nimbel::common::Rect& actual, const nimbel::common::Rect& expected,
                        const std::string& name) {
  EXPECT_FLOAT_EQ(actual.left, expected.left) << name;
  EXPECT_FLOAT_EQ(actual.top, expected.top) << name;
  EXPECT_FLOAT_EQ(actual.right, expected.right) << name;
  EXPECT_FLOAT_EQ(actual.bottom, expected.bottom) << name;
}

}  // namespace morvent::testing
