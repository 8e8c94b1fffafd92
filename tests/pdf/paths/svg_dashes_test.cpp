/*
 * Checks how dash_subpaths cuts subpaths into dashes, and when it returns nothing so that the
 * caller strokes a solid line. One test compares the ends of the dashes for small shapes that can
 * be followed by hand. The other tries unusable patterns and the limits on dash and point counts.
 */
#include "pdf/paths/svg_dashes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace morvent::test {
namespace {

using base::dash_subpaths;
using base::SvgPoint;
using base::SvgSegment;
using base::SvgSegmentType;
using base::SvgSubpath;

// Needs at least one point, because front() on an empty vector is undefined. A closed subpath gets
// no segment back to its start, so the flag alone stands for that edge.
SvgSubpath polyline(std::vector<SvgPoint> points, bool closed) {
  SvgSubpath subpath{points.front(), {}, closed};
  for (std::size_t i = 1; i < points.size(); ++i) {
    subpath.segments.push_back({SvgSegmentType::kLine, {points[i]}});
  }
  return subpath;
}

// Each dash as "x0,y0-x1,y1" of its ends.
std::vector<std::string> ends(const std::vector<std::vector<SvgPoint>>& dashes) {
  std::vector<std::string> out;
  for (const auto& dash : dashes) {
    // Rounding to whole pixels hides float error in the cut positions; the expected ends are whole
    // numbers.
    const auto text = [](SvgPoint p) {
      return std::to_string(static_cast<int>(std::lround(p.x))) + "," +
             std::to_string(static_cast<int>(std::lround(p.y)));
    };
    out.push_back(text(dash.front()) + "-" + text(dash.back()));
  }
  return out;
}

TEST(SvgDashesTest, PatternsCutSubpaths) {
  const SvgSubpath rule = polyline({{0, 0}, {10, 0}}, false);
  const SvgSubpath corner = polyline({{0, 0}, {4, 0}, {4, 4}}, false);
  const SvgSubpath square = polyline({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, true);
  // Offset 4 in {3, 2} falls in the gap from 3 to 5, so 1 pixel of gap remains and the first dash
  // starts at x = 1. At the corner, a dash of 6 runs 4 across and 2 down to (4, 2). On the square,
  // the second dash covers 8 to 14 of the perimeter: it starts at (4, 4), reaches (0, 4) at 12 and
  // ends 2 up the closing edge at (0, 2).
  const struct Case {
    const char* name;
    SvgSubpath subpath;
    std::vector<float> pattern;
    float offset;
    std::vector<std::string> expected;
  } cases[] = {
      {"even pattern", rule, {3, 2}, 0, {"0,0-3,0", "5,0-8,0"}},
      // An odd pattern repeats twice: 3 on, 1 off, 3 on, 3 off, 1 on, 3 off.
      {"odd pattern", rule, {3, 1, 3}, 0, {"0,0-3,0", "4,0-7,0"}},
      {"offset inside a gap", rule, {3, 2}, 4, {"1,0-4,0", "6,0-9,0"}},
      // Offset -2 starts 3 into the pattern: 2 off, then dashes [2, 5] and [7, 10].
      {"negative offset", rule, {3, 2}, -2, {"2,0-5,0", "7,0-10,0"}},
      {"dash across a corner", corner, {6, 10}, 0, {"0,0-4,2"}},
      {"closing edge dashed too", square, {6, 2}, 0, {"0,0-4,2", "4,4-0,2"}},
  };
  for (const Case& c : cases) {
    const auto dashes = dash_subpaths({c.subpath}, c.pattern, c.offset, false);
    ASSERT_TRUE(dashes) << c.name;
    EXPECT_EQ(ends(*dashes), c.expected) << c.name;
  }
}

TEST(SvgDashesTest, UnusablePatternsAndDenseDashesStrokeSolid) {
  const SvgSubpath rule = polyline({{0, 0}, {1e6f, 0}}, false);
  EXPECT_FALSE(dash_subpaths({rule}, {0, 0}, 0, false));
  EXPECT_FALSE(dash_subpaths({rule}, {3, -1}, 0, false));
  EXPECT_FALSE(dash_subpaths({rule}, {3, NAN}, 0, false));
  EXPECT_FALSE(dash_subpaths({rule}, {3, 2}, INFINITY, false));
  EXPECT_FALSE(dash_subpaths({rule}, {0.004f, 0.004f}, 0, false)) << "period below a pixel";
  // A period of 1 pixel is accepted on a short line, so the refusal below comes from the number of
  // dashes.
  EXPECT_TRUE(dash_subpaths({polyline({{0, 0}, {10, 0}}, false)}, {0.5f, 0.5f}, 0, false));
  // A million-pixel rule cut every pixel would give 500000 dashes.
  EXPECT_FALSE(dash_subpaths({rule}, {1, 1}, 0, false));
  // The same long rule passes with a period of 200, which gives 5000 dashes.
  EXPECT_TRUE(dash_subpaths({rule}, {100, 100}, 0, false));

  // 5000 loops bending 30000 pixels flatten to 5000 x 256 points: past the 2^20 point bound
  // although the long dashes would be few.
  SvgSubpath loops{{0, 0}, {}, false};
  for (int i = 0; i < 5000; ++i) {
    loops.segments.push_back({SvgSegmentType::kCubic, {{{0, 30000}, {10, 30000}, {10, 0}}}});
  }
  // 5000 x 256 is 1280000 points, above 2^20 = 1048576.
  EXPECT_FALSE(dash_subpaths({loops}, {1e6f, 1}, 0, false));
  loops.segments.resize(1000);  // 256000 points
  EXPECT_TRUE(dash_subpaths({loops}, {1e6f, 1}, 0, false));
}

}  // namespace
}  // namespace morvent::test
