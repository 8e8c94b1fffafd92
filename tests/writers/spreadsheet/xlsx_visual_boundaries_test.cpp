/*
 * Checks the grid lines from which a sheet's rows and columns are laid out: how positions are
 * gathered from tables and weighted candidates, cleaned into a sorted list, and then used to find
 * the interval a piece of content falls in. Positions are floats in page points, and a list of n
 * boundaries describes n - 1 intervals counted from 0. Several functions change the list they are
 * given, some by appending and others by replacing its content, so tests that reuse a list depend
 * on which kind they call.
 */
#include "writers/spreadsheet/xlsx_visual_boundaries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "sheet_test_support.h"

namespace morvent::conversion::xlsx::xlsx_visual_boundaries {
namespace {

using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TableObject;

// The size is asserted before the loop indexes both lists. A failed assertion leaves this helper
// but not the calling test, so the name in each message tells which case went wrong. The small
// tolerance allows for float averages such as 300.4.
void expect_list(const std::vector<float>& actual, const std::vector<float>& expected,
                 const char* name) {
  ASSERT_EQ(actual.size(), expected.size()) << name;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(actual[i], expected[i], 1e-4) << name << " at " << i;
  }
}

// Both page ends are always part of the result. 300 and 300.8 lie within a point and become their
// mean, 300.4, while 1.2 apart stays two lines. Near an end the end wins: 0.5 is absorbed into 0
// and does not shift it to 0.25.
TEST(VisualBoundaryListTest, NormalizeMergesValuesWithinOnePoint) {
  struct Case {
    const char* name;
    std::vector<float> list;
    std::vector<float> expected;
  };
  const Case cases[] = {
      {"empty", {}, {0, 612}},
      {"close pair", {300.8f, 300}, {0, 300.4f, 612}},
      {"apart pair", {300, 301.2f}, {0, 300, 301.2f, 612}},
      {"outside clamped onto the ends", {-40, 700, 0.5f}, {0, 612}},
      {"not finite dropped",
       {std::nanf(""), std::numeric_limits<float>::infinity(), 50},
       {0, 50, 612}},
  };
  for (const Case& c : cases) {
    // Works on a copy because the list is changed in place and the cases are const.
    std::vector<float> list = c.list;
    VisualBoundaries::normalize_boundaries(list, 0, 612);
    expect_list(list, c.expected, c.name);
  }
}

// Values are appended as they come, neither sorted nor joined by the page ends, which is left to
// normalize_boundaries. Minus infinity is ignored, not clamped to 0, so it cannot pass for a real
// line at the page edge.
TEST(VisualBoundaryListTest, AddBoundaryClampsAndIgnoresNotFinite) {
  std::vector<float> list;
  VisualBoundaries::add_boundary(list, 700, 0, 612);
  VisualBoundaries::add_boundary(list, std::nanf(""), 0, 612);
  VisualBoundaries::add_boundary(list, -std::numeric_limits<float>::infinity(), 0, 612);
  VisualBoundaries::add_boundary(list, 20, 0, 612);
  expect_list(list, {612, 20}, "appended");
}

// Candidates within 2.448 of a cluster's weighted position join it, and the cluster becomes a line
// if its summed weight reaches the minimum: 100 and 102 weigh 2, enough for 1.9 but not for 2.5.
// In the chain case 103.4 is 3.4 from the first candidate but 2.4 from the running position 101,
// so it joins and the mean moves to 305.4 / 3 = 101.8.
TEST(VisualBoundaryListTest, ClusteredCandidatesNeedWeightAndDistance) {
  struct Case {
    const char* name;
    std::vector<float> list;
    std::vector<VisualBoundaryCandidate> candidates;
    float minimum_weight;
    std::vector<float> expected;
  };
  const Case cases[] = {
      {"pair reaches weight", {}, {{100, 1}, {102, 1}}, 1.9f, {0, 101, 612}},
      {"pair too light", {}, {{100, 1}, {102, 1}}, 2.5f, {0, 612}},
      // 101 lies within the tolerance of the existing 103, the far cluster does not.
      {"near existing", {103}, {{100, 1}, {102, 1}, {200, 2}}, 1.9f, {0, 103, 200, 612}},
      // The running weighted position lets a chain grow beyond the tolerance.
      {"chain", {}, {{100, 1}, {102, 1}, {103.4f, 1}}, 1.9f, {0, 101.8f, 612}},
  };
  for (const Case& c : cases) {
    std::vector<float> list = c.list;
    VisualBoundaries::build_visual_boundaries(list, c.candidates, 0, 612, 2.448f, c.minimum_weight);
    expect_list(list, c.expected, c.name);
  }
}

// Cell positions are given as first row, last row, first column, last column, counted from 1, so
// {1, 1, 1, 3} is one cell across three columns. Nothing here checks them against rows and cols;
// the caller has to keep them in step.
TableObject table_with_cells(const Rect& rect, int rows, int cols,
                             std::vector<std::pair<nimbel::common::CellPosition, Rect>> cells) {
  TableObject table;
  table.rect = rect;
  table.rows = rows;
  table.cols = cols;
  table.table_cells = std::move(cells);
  return table;
}

TEST(VisualBoundaryListTest, TableGridLinesAreMeasuredFromRectangleAndCells) {
  // Left edges 10 (rectangle), 10 and 10.6 (first-column cells): mean 10.2.
  const TableObject table = table_with_cells({10, 0, 210, 40}, 2, 2,
                                             {{{1, 1, 1, 1}, {10, 0, 110, 20}},
                                              {{2, 2, 1, 1}, {10.6f, 20, 110, 40}},
                                              {{1, 1, 2, 2}, {110, 0, 210, 20}},
                                              {{2, 2, 2, 2}, {110, 20, 210, 40}}});
  std::vector<float> xs;
  std::vector<float> ys;
  ASSERT_TRUE(VisualBoundaries::collect_table_grid_coordinates(table, xs, ys));
  expect_list(xs, {10.2f, 110, 210}, "xs");
  expect_list(ys, {0, 20, 40}, "ys");

  // One cell across three columns: the inner column lines are interpolated.
  const TableObject wide =
      table_with_cells({0, 0, 300, 20}, 1, 3, {{{1, 1, 1, 3}, {0, 0, 300, 20}}});
  // xs and ys still hold the lines of the first table. The exact list expected below shows that
  // they are replaced, not added to.
  ASSERT_TRUE(VisualBoundaries::collect_table_grid_coordinates(wide, xs, ys));
  expect_list(xs, {0, 100, 200, 300}, "interpolated");
}

TEST(VisualBoundaryListTest, UnmeasurableTableGivesItsRectangleEdges) {
  // The right outer line has no finite observation.
  const float inf = std::numeric_limits<float>::infinity();
  // The table has two columns but its one cell lies in the first, so the right outer line could
  // come from the rectangle alone, and that edge is infinite.
  const TableObject table =
      table_with_cells({10, 0, inf, 40}, 1, 2, {{{1, 1, 1, 1}, {10, 0, 100, 40}}});
  std::vector<float> xs;
  std::vector<float> ys;
  EXPECT_FALSE(VisualBoundaries::collect_table_grid_coordinates(table, xs, ys));
  // add_table_grid_boundaries appends, so the lists are emptied to compare just what it adds.
  xs.clear();
  ys.clear();
  // With no measurable grid the rectangle's own edges are used one by one: the infinite right edge
  // is left out, while 10, 0 and 40 are kept.
  VisualBoundaries::add_table_grid_boundaries(xs, ys, table, {0, 0, 612, 792});
  expect_list(xs, {10}, "rectangle x");
  expect_list(ys, {0, 40}, "rectangle y");

  const TableObject no_cells = table_with_cells({10, 0, 50, 40}, 1, 1, {});
  // A finite rectangle is not enough by itself; without cells there is no grid to measure.
  EXPECT_FALSE(VisualBoundaries::collect_table_grid_coordinates(no_cells, xs, ys));
}

// Each entry pairs a position with its number of observations, and a count of 0 marks an
// unobserved line. Inner gaps are filled between known neighbours, so 0 and 30 with two gaps give
// 10 and 20. An unobserved first line has nothing before it to interpolate from, and the whole
// result is empty.
TEST(VisualBoundaryListTest, AccumulatorsWithoutOuterValuesResolveToNothing) {
  EXPECT_TRUE(VisualBoundaries::resolve_accumulated_coordinates({}).empty());
  EXPECT_TRUE(VisualBoundaries::resolve_accumulated_coordinates({{0, 0}, {10, 1}}).empty());
  expect_list(VisualBoundaries::resolve_accumulated_coordinates({{0, 1}, {}, {}, {30, 1}}),
              {0, 10, 20, 30}, "interpolated");
}

TEST(VisualBoundaryListTest, RectangleOverlapsTableAboveFivePercent) {
  PageObject table = morvent::testing::table_page_object(morvent::testing::grid_table({{"a"}}));
  // Replaces the helper's rectangle by one of 100 x 100, so that a strip one point wide and as
  // high as the table is one percent of it.
  table.rect = {0, 0, 100, 100};
  const std::vector<PageObject*> objects{&table};
  struct Case {
    const char* name;
    Rect rect;
    bool overlaps;
  };
  // The strip from 96 to 100 is 4 percent of the table and that from 94 is 6, either side of the
  // limit. The small box covers just 4 of 10000 square points but lies wholly inside, so the share
  // of the table cannot be the sole measure. The box centred 1.5 pt outside shares no area and
  // does not count.
  const Case cases[] = {
      {"4 percent of the table", {96, 0, 300, 100}, false},
      {"6 percent of the table", {94, 0, 300, 100}, true},
      {"small box inside", {40, 40, 42, 42}, true},
      {"centre within 2 pt", {101, 40, 102, 41}, false},
      {"not finite", {0, 0, std::numeric_limits<float>::infinity(), 10}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VisualBoundaries::rect_overlaps_visual_table(c.rect, objects), c.overlaps) << c.name;
  }
}

// The text at 0.5 is too near the page edge to count, and the figure at 20 is passed over for its
// type although it lies left of 72. With neither usable the result is empty, which a caller can
// tell apart from content starting at 0.
TEST(VisualBoundaryListTest, ContentLeftSkipsImagesAndObjectsAtThePageEdge) {
  PageObject at_edge = morvent::testing::text_page_object("a", {0.5f, 0, 50, 10});
  PageObject text = morvent::testing::text_page_object("b", {72, 0, 150, 10});
  PageObject image(nimbel::common::ObjectType::kFigure, {20, 0, 40, 10}, 1.0f, -1);
  const Rect page{0, 0, 612, 792};
  EXPECT_EQ(VisualBoundaries::visual_page_content_left({&at_edge, &text, &image}, page), 72.0f);
  EXPECT_FALSE(VisualBoundaries::visual_page_content_left({&at_edge, &image}, page).has_value());
}

// Spans are first and last interval, both included. 100.5 is within a point of 100, so the span
// starts in interval 1 and does not touch interval 0; 200.5 counts as ending on the last line. A
// range wholly beyond the list falls into the last interval.
TEST(VisualBoundaryListTest, SpansAndIntervalsSnapToBoundariesWithinOnePoint) {
  const std::vector<float> list{0, 100, 200};
  struct Case {
    const char* name;
    float low;
    float high;
    std::pair<int, int> span;
  };
  const Case cases[] = {
      {"starts on a boundary", 100.5f, 150, {1, 1}},
      {"ends on the last", 50, 200.5f, {0, 1}},
      {"inside one", 10, 90, {0, 0}},
      {"across", 10, 150, {0, 1}},
      {"beyond", 250, 300, {1, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VisualBoundaries::boundary_span_for(list, c.low, c.high), c.span) << c.name;
    // Both functions must agree on these cases.
    EXPECT_EQ(VisualBoundaries::covering_boundary_span_for(list, c.low, c.high), c.span) << c.name;
  }
  // Positions outside the list go to the nearest end interval, and 99.5 snaps to 100 and so
  // belongs to the interval that starts there.
  EXPECT_EQ(VisualBoundaries::containing_boundary_interval_for(list, 250), 1);
  EXPECT_EQ(VisualBoundaries::containing_boundary_interval_for(list, 99.5f), 1);
  EXPECT_EQ(VisualBoundaries::containing_boundary_interval_for(list, -5), 0);
  // Fewer than two boundaries enclose no interval; index 0 is returned all the same, so callers
  // cannot take the result as proof that interval 0 exists.
  EXPECT_EQ(VisualBoundaries::boundary_span_for({100}, 0, 200), std::make_pair(0, 0));
  EXPECT_EQ(VisualBoundaries::containing_boundary_interval_for({}, 5), 0);
}

}  // namespace
}  // namespace morvent::conversion::xlsx::xlsx_visual_boundaries
