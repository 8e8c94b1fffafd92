/*
 * Pins the limit above which lineHasTabPositionedGap takes the space between two spans of a line
 * for a tab, using hand-placed span boxes and a null second argument.
 */
#include "analysis/lists/list_marker_basics.h"

#include <gtest/gtest.h>

#include "analysis/text_builders.h"

namespace morvent::utils {
namespace {

TEST(ListMarkerBasics, TabPositionedGapAgainstTheLargerFontSize) {
  struct Case {
    const char* name;
    float second_left;
    float second_size;
    bool expected;
  };
  // The first span (10 pt) ends at 50; the limit is max(10.5, 2 x the larger size).
  const Case cases[] = {
      {"gap 21 over 20", 71, 10, true},
      {"gap 19 under 20", 69, 10, false},
      {"gap 21 under 24 with a 12 pt neighbour", 71, 12, false},
  };
  for (const Case& c : cases) {
    nimbel::common::TextLine line =
        testing::line({testing::span({0, 0, 50, 10}, 10),
                       testing::span({c.second_left, 0, c.second_left + 20, 10}, c.second_size)},
                      {0, 0, c.second_left + 20, 10});
    EXPECT_EQ(lineHasTabPositionedGap(line, nullptr), c.expected) << c.name;
  }
  // At 4 pt twice the size is only 8, so the 10.5 floor decides: the gap of 61 - 50 = 11 passes
  // it.
  const nimbel::common::TextLine small = testing::line(
      {testing::span({0, 0, 50, 4}, 4), testing::span({61, 0, 70, 4}, 4)}, {0, 0, 70, 4});
  EXPECT_TRUE(lineHasTabPositionedGap(small, nullptr));
}

}  // namespace
}  // namespace morvent::utils
