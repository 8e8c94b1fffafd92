/*
 * Checks the index that finds border segments near a side. Its near method returns the indexes of
 * the axis-parallel segments within a tolerance of a coordinate, in ascending order. It may return
 * more than the overlap tests in SegmentTests accept but must not miss a segment that they do
 * accept. The first test pins exact results, the second compares both on random segments.
 */
#include "analysis/tables/border_line_index.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/geometry/segment_tests.h"

namespace morvent::core {
namespace {

using nimbel::common::Point;
using utils::SegmentTests;

struct Segment {
  Point p1;
  Point p2;
};

TEST(BorderLineIndexTest, FindsTheLinesAlongASide) {
  BorderLineIndex index;
  const Segment segments[] = {
      {{10, 0}, {10, 50}},   // 0: vertical at x 10
      {{0, 20}, {40, 20}},   // 1: horizontal at y 20
      {{13, 0}, {13, 50}},   // 2: vertical at x 13
      {{0, 0}, {30, 30}},    // 3: diagonal
      {{9, 5}, {9, 5}},      // 4: a point: along both axes
      {{12, 0}, {12.5f, 9}}, // 5: leaning: along neither
  };
  for (std::size_t i = 0; i < std::size(segments); ++i) index.add(i, segments[i].p1, segments[i].p2);
  // The tolerance is inclusive: from 11 with tolerance 2, x 9 and x 13 are both at distance 2 and
  // found, and with 1.5 just x 10 is. Segment 5 lies within reach at 12 but leans by 0.5, so it is
  // left out.
  struct Case {
    const char* name;
    double coord;
    bool vertical;
    double tolerance;
    std::vector<std::size_t> expected;
  } cases[] = {
      {"vertical side at 11, tolerance 2", 11, true, 2, {0, 2, 4}},
      {"vertical side at 11, tolerance 1.5", 11, true, 1.5, {0}},
      {"horizontal side at 20", 20, false, 1, {1}},
      {"horizontal side at 5", 5, false, 0.5, {4}},
      {"side at NaN", std::nan(""), true, 3, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(index.near(c.coord, c.vertical, c.tolerance), c.expected) << c.name;
  }
}

// Of 20 picks one gives NaN, one infinity, eight a whole number and ten any fraction. The whole
// numbers make equal coordinates frequent, where an error at a boundary would show.
float random_coordinate(std::mt19937& random) {
  std::uniform_int_distribution<int> pick(0, 19);
  std::uniform_real_distribution<float> spread(0.0f, 60.0f);
  const int p = pick(random);
  if (p == 0) return std::numeric_limits<float>::quiet_NaN();
  if (p == 1) return std::numeric_limits<float>::infinity();
  return p < 10 ? static_cast<float>(static_cast<int>(spread(random))) : spread(random);
}

// Every segment that overlaps a side in the segment tests is among those near it, in index
// order; segments of every shape, NaN and infinite ends included.
TEST(BorderLineIndexTest, HoldsEverySegmentThatOverlapsASide) {
  std::mt19937 random(81);
  std::uniform_int_distribution<int> count(0, 40);
  std::uniform_int_distribution<int> shape(0, 3);
  std::uniform_real_distribution<double> tolerance(0.0, 8.0);
  for (int round = 0; round < 300; ++round) {
    std::vector<Segment> segments(static_cast<std::size_t>(count(random)));
    BorderLineIndex index;
    for (std::size_t i = 0; i < segments.size(); ++i) {
      Segment& s = segments[i];
      s.p1 = {random_coordinate(random), random_coordinate(random)};
      s.p2 = {random_coordinate(random), random_coordinate(random)};
      const int form = shape(random);
      if (form == 0) s.p2.x = s.p1.x;                   // vertical
      if (form == 1) s.p2.y = s.p1.y;                   // horizontal
      // The step of a float grows with its size: about 9.5e-7 just above 8 but 1.9e-6 just above
      // 16, so x decides on which side of 1e-6 the segment falls.
      if (form == 2) s.p2.x = std::nextafter(s.p1.x, 100.0f);  // within 1e-6 of vertical or not
      index.add(i, s.p1, s.p2);
    }
    for (int side = 0; side < 20; ++side) {
      const bool vertical = side % 2 == 0;
      const float coord = random_coordinate(random);
      const float from = random_coordinate(random);
      const float to = random_coordinate(random);
      const Point b1 = vertical ? Point{coord, from} : Point{from, coord};
      const Point b2 = vertical ? Point{coord, to} : Point{to, coord};
      const double t = tolerance(random);
      const std::vector<std::size_t>& near = index.near(coord, vertical, t);
      // The binary search below needs a sorted list, so the order is asserted first.
      ASSERT_TRUE(std::is_sorted(near.begin(), near.end())) << round;
      for (std::size_t i = 0; i < segments.size(); ++i) {
        const Segment& s = segments[i];
        const bool overlaps = vertical ? SegmentTests::isVerticalOverlap(s.p1, s.p2, b1, b2, t)
                                       : SegmentTests::isHorizontalOverlap(s.p1, s.p2, b1, b2, t);
        // Checked in one direction: a segment in near that does not overlap is no error.
        if (overlaps) {
          EXPECT_TRUE(std::binary_search(near.begin(), near.end(), i)) << "round " << round << " segment " << i;
        }
      }
    }
  }
}

}  // namespace
}  // namespace morvent::core
