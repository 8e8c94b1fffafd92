/*
 * Exercises intersection, open-line clipping and union on simple squares whose results can be
 * worked out by hand. Results are compared by area or by end points within a tolerance, which
 * leaves the order and starting point of the vertices free. Each operation returns an optional,
 * which is empty when the input is refused.
 */
#include "utils/clipper_adapter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace morvent::utils::clipper {
namespace {

PathD square(double left, double top, double size) {
  return {{left, top}, {left + size, top}, {left + size, top + size}, {left, top + size}};
}

// Shoelace formula, with the modulo joining the last point to the first. The absolute value is
// taken for each path, so winding does not matter, but a hole would add to the total instead of
// reducing it.
double area(const PathsD& paths) {
  double total = 0.0;
  for (const PathD& path : paths) {
    double twice = 0.0;
    for (std::size_t i = 0; i < path.size(); ++i) {
      const PointD& a = path[i];
      const PointD& b = path[(i + 1) % path.size()];
      twice += a.x * b.y - b.x * a.y;
    }
    total += std::fabs(twice) / 2.0;
  }
  return total;
}

TEST(ClipperAdapter, IntersectsClosedRegionsAtSubPointPrecision) {
  // 10 x 10 squares overlapping by 5.25 x 5.25.
  const std::optional<PathsD> overlap =
      intersect_closed({square(0, 0, 10)}, {square(4.75, 4.75, 10)}, FillRule::kNonZero);
  ASSERT_TRUE(overlap);
  EXPECT_NEAR(area(*overlap), 5.25 * 5.25, 1e-6);
}

TEST(ClipperAdapter, ClipsOpenLinesToTheRegion) {
  const std::optional<PathsD> pieces =
      intersect_open({{{-5, 2.5}, {15, 2.5}}}, {square(0, 0, 10)}, FillRule::kEvenOdd);
  ASSERT_TRUE(pieces);
  ASSERT_EQ(pieces->size(), 1u);
  ASSERT_EQ(pieces->front().size(), 2u);
  // Taking the smaller and larger x accepts the piece in either direction. The line from -5 to 15
  // must be cut to 0 and 10.
  const double left = std::min(pieces->front()[0].x, pieces->front()[1].x);
  const double right = std::max(pieces->front()[0].x, pieces->front()[1].x);
  EXPECT_NEAR(left, 0.0, 1e-6);
  EXPECT_NEAR(right, 10.0, 1e-6);
  EXPECT_NEAR(pieces->front()[0].y, 2.5, 1e-6);
}

// Two overlapping squares: nonzero fills their union (175), even-odd leaves out the overlap.
TEST(ClipperAdapter, UnionFollowsTheFillRule) {
  const PathsD squares = {square(0, 0, 10), square(5, 5, 10)};
  const std::optional<PathsD> nonzero = union_closed(squares, FillRule::kNonZero);
  const std::optional<PathsD> even_odd = union_closed(squares, FillRule::kEvenOdd);
  ASSERT_TRUE(nonzero && even_odd);
  EXPECT_NEAR(area(*nonzero), 175.0, 1e-6);
  // Both squares less the shared 5 x 5 counted twice: 100 + 100 - 2 x 25.
  EXPECT_NEAR(area(*even_odd), 150.0, 1e-6);
}

TEST(ClipperAdapter, RefusesCoordinatesOutOfRange) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const PathsD bad_inputs[] = {{{{0, 0}, {nan, 0}, {1, 1}}},
                               {{{0, 0}, {2e9, 0}, {1, 1}}},
                               {{{0, 0}, {std::numeric_limits<double>::infinity(), 0}, {1, 1}}}};
  for (const PathsD& bad : bad_inputs) {
    EXPECT_FALSE(intersect_closed(bad, {square(0, 0, 1)}, FillRule::kNonZero));
    // Here the bad paths are the region and the line is valid, so both arguments have to be
    // checked.
    EXPECT_FALSE(intersect_open({square(0, 0, 1)}, bad, FillRule::kNonZero));
    EXPECT_FALSE(union_closed(bad, FillRule::kNonZero));
  }
}

}  // namespace
}  // namespace morvent::utils::clipper
