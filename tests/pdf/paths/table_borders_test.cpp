/*
 * Feeds hand-built ruled lines to the path algorithm and checks which of them it gathers into
 * table borders. The cases start from one regular grid, bend a single rule or add a few, and
 * compare only the number of paths in each returned group, in the order the groups come back. Two
 * further tests look at what the search does to the caller's own list and at the joining step on
 * its own. Coordinates grow downwards here, so the first y of a grid is its top rule.
 */
#include "pdf/paths/pdf_path_algorithm.h"

#include <gtest/gtest.h>

#include "pdf/paths/path_builders.h"

namespace morvent::base::table_borders_cases {
namespace {

using nimbel::common::PathObject;
using nimbel::common::Rect;
using morvent::test::rule;
using nimbel::common::PathGroup;

// A ruled grid: horizontal rules at `ys` from `left` to `right`, vertical rules at `xs` from
// the first to the last y.
std::vector<PathObject> grid(float left, float right, std::vector<float> ys, std::vector<float> xs) {
  // Horizontal rules go in first, then vertical ones, and the cases below rely on these positions:
  // in the 2 x 2 table index 0 is the top rule and index 4 the middle vertical at x 150. `ys` must
  // not be empty when `xs` has entries, since the verticals run from its first to its last value.
  std::vector<PathObject> rules;
  for (const float y : ys) rules.push_back(rule(left, y, right, y));
  for (const float x : xs) rules.push_back(rule(x, ys.front(), x, ys.back()));
  return rules;
}

// The 2 x 2 table of the cases: three full rules each way over (50, 100)-(250, 200).
std::vector<PathObject> table_2x2() { return grid(50, 250, {100, 150, 200}, {50, 150, 250}); }

// Keeps the order of the groups, so a comparison with {2, 1} fails on {1, 2}.
std::vector<std::size_t> group_sizes(const std::vector<PathGroup>& groups) {
  std::vector<std::size_t> sizes;
  for (const PathGroup& group : groups) sizes.push_back(group.paths.size());
  return sizes;
}

TEST(TableBordersTest, BorderCases) {
  struct Case {
    const char* name;
    std::vector<PathObject> paths;
    std::vector<std::size_t> sizes;
  };
  std::vector<PathObject> short_top = table_2x2();
  short_top[0] = rule(55, 100, 245, 100);  // 10 pt shorter than the bottom rule
  std::vector<PathObject> two_beyond = table_2x2();
  // The bottom rule lies at y 200, so this end at 202 overshoots by 2 and is tolerated; the 204
  // below costs the whole table, not just the one rule.
  two_beyond[4] = rule(150, 100, 150, 202);
  std::vector<PathObject> four_beyond = table_2x2();
  four_beyond[4] = rule(150, 100, 150, 204);
  std::vector<PathObject> short_vertical = table_2x2();
  short_vertical[4] = rule(150, 102.5f, 150, 200);  // stops 2.5 pt short of the top rule
  std::vector<PathObject> two_grids = table_2x2();
  for (const PathObject& path : grid(50, 250, {210, 260, 310}, {50, 150, 250})) {
    two_grids.push_back(path);
  }
  // The top rule drawn in two pieces (each cell's edge in a colour of its own) is as wide as both.
  std::vector<PathObject> pieced_top = table_2x2();
  // The left half replaces the full rule and the right half is appended, so the expected group has
  // 6 - 1 + 2 = 7 paths.
  pieced_top[0] = rule(50, 100, 150, 100, 1.0f, {200, 0, 0, 255});
  pieced_top.push_back(rule(150, 100, 250, 100, 1.0f, {0, 0, 200, 255}));
  std::vector<PathObject> bridged = two_grids;
  // Runs from the middle rule of the upper grid to the middle rule of the lower one, across the
  // gap between y 200 and 210: 6 + 6 + 1 = 13 paths in one group.
  bridged.push_back(rule(100, 150, 100, 260));
  const Case cases[] = {
      {"empty", {}, {}},
      {"2 x 2 ruled grid", table_2x2(), {6}},
      {"shortened top rule", short_top, {}},
      {"top rule in two pieces", pieced_top, {7}},
      {"four horizontal rules, no vertical",
       {rule(0, 10, 100, 10), rule(0, 20, 100, 20), rule(0, 30, 100, 30), rule(0, 40, 100, 40)},
       {}},
      {"vertical 2 pt beyond the bottom rule", two_beyond, {6}},
      {"vertical 4 pt beyond the bottom rule", four_beyond, {}},
      {"vertical 2.5 pt short still crosses", short_vertical, {6}},
      {"two grids stay two", two_grids, {6, 6}},
      {"a vertical crossing both joins them", bridged, {13}},
      // One row of two cells: two rows and three columns of rules.
      {"one row of cells", grid(0, 100, {0, 20}, {0, 50, 100}), {5}},
      {"one cell: two rows, two columns", grid(0, 100, {0, 20}, {0, 100}), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The search reorders the list it is given, and the case is const, so it works on a copy.
    std::vector<PathObject> paths = c.paths;
    const std::vector<PathGroup> borders = PDFPathAlgorithm::find_table_borders(paths);
    EXPECT_EQ(group_sizes(borders), c.sizes);
    for (const PathGroup& group : borders) {
      // Groups come back with only their paths filled in: a caller can't take a layer or a
      // bounding box from them.
      EXPECT_EQ(group.layer_index, 0xFFFFFFFFu);
      EXPECT_EQ(group.bbox, Rect{});
    }
  }
}

TEST(TableBordersTest, CallerListComesBackSortedByTopThenLeft) {
  // The two rules at y 30 are listed right one first, so only the tie-break on the left edge can
  // put 10 ahead of 50. Each rule is 1 thick around its line: x 5 becomes the box from 4.5 to 5.5.
  std::vector<PathObject> paths = {rule(50, 30, 90, 30), rule(10, 30, 40, 30), rule(5, 0, 5, 50),
                                   rule(0, 10, 90, 10)};
  PDFPathAlgorithm::find_table_borders(paths);
  const Rect expected[] = {{4.5f, 0, 5.5f, 50}, {0, 9.5f, 90, 10.5f}, {10, 29.5f, 40, 30.5f},
                           {50, 29.5f, 90, 30.5f}};
  ASSERT_EQ(paths.size(), 4u);
  for (std::size_t i = 0; i < paths.size(); ++i) EXPECT_EQ(paths[i].bbox, expected[i]) << i;
}

TEST(TableBordersTest, ConnectedGroupsJoinInOnePass) {
  PathGroup horizontal;
  horizontal.paths = {rule(0, 50, 100, 50)};
  PathGroup unrelated;
  unrelated.paths = {rule(500, 0, 500, 10)};
  PathGroup vertical;
  vertical.paths = {rule(40, 0, 40, 100)};
  EXPECT_TRUE(PDFPathAlgorithm::is_connected_table_border(horizontal, vertical));
  EXPECT_FALSE(PDFPathAlgorithm::is_connected_table_border(horizontal, unrelated));
  // The two crossing groups, which meet at (40, 50), are not neighbours in the list. The joined
  // group still comes out ahead of the unrelated one that stood between them.
  const std::vector<PathGroup> merged =
      PDFPathAlgorithm::merge_connected_table_borders({horizontal, unrelated, vertical});
  EXPECT_EQ(group_sizes(merged), (std::vector<std::size_t>{2, 1}));
}

}  // namespace
}  // namespace morvent::base::table_borders_cases
