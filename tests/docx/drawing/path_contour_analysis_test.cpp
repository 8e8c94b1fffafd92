/*
 * Feeds generated polygons to the contour analysis that decides whether a filled path with several
 * subpaths can be drawn as it is. One table checks the texts of the full diagnostics, and smaller
 * tests check pair counts, the closing of open subpaths and the plain nested and disjoint
 * questions. The contour count is passed in by the caller next to the path, so the tests derive it
 * from the commands or state it by hand.
 */
#include "docx/drawing/path_contour_analysis.h"

#include <gtest/gtest.h>

#include "docx/drawing/vector_path_test_support.h"

namespace morvent::conversion::common::path_contour_analysis_cases {
namespace {

using testing::add_polygon;
using testing::add_square;
using testing::filled_path;
using testing::PathCommand;
using testing::PathObject;
using testing::squares;

// Works on its own copy and keeps the fill, so a stroked case differs from its plain twin in
// nothing but the stroke.
PathObject stroked(PathObject path) {
  path.has_stroke = true;
  path.stroke_width = 1.0f;
  return path;
}

TEST(PathContourAnalysisTest, DiagnosticsClassifyTheContoursOfAFill) {
  // These are the squares of the side by side case with the fill taken away, which shows that a
  // missing fill is reported before any relation between the contours.
  PathObject unfilled = squares({{0, 0, 10}, {20, 0, 10}});
  unfilled.has_fill = false;
  unfilled.has_stroke = true;
  std::vector<PathCommand> many;
  // The squares are 10 wide and 20 apart, so none touch. The number of contours is therefore the
  // only thing that can stop the analysis.
  for (int i = 0; i < 193; ++i) add_square(many, static_cast<float>(i) * 20.0f, 0, 10);
  struct Case {
    const char* name;
    PathObject path;
    const char* topology;
    const char* blocker;
    const char* overlap_kind;
    const char* overlap_class;
    const char* required_operation;
  };
  // Containment is judged with a tolerance: in the identical case the edges differ by 0.2 at one
  // end and 0.1 at the other (10 against 10.1), so neither square counts as the outer one. In the
  // corner cases both squares share the area from 5 to 10 on each axis; adding a stroke leaves
  // topology, blocker and kind alone and changes only the overlap class and the required
  // operation.
  const Case cases[] = {
      {"hole", squares({{0, 0, 100}, {20, 20, 10}}), "single-outer-with-contained-holes", "unknown-fill-rule-blocker",
       "single-outer-with-contained-holes", "unknown-fill-rule-blocker", "unknown-fill-rule-blocker"},
      {"three levels", squares({{0, 0, 100}, {10, 10, 80}, {20, 20, 10}}), "multi-level-nested-contours",
       "multi-level-nested-contours", "multi-level-nested-contours", "multi-level-nested-contours",
       "multi-level-nested-contours"},
      {"identical within 0.25", squares({{0, 0, 10}, {0.2f, 0.2f, 9.9f}}), "ambiguous-containment",
       "ambiguous-containment", "ambiguous-containment", "ambiguous-containment", "ambiguous-containment"},
      {"corner overlap", squares({{0, 0, 10}, {5, 5, 10}}), "overlapping-contours", "overlapping-contours",
       "two-contour-overlap", "limited-line-fill-overlap", "needs-polygon-boolean"},
      {"corner overlap stroked", stroked(squares({{0, 0, 10}, {5, 5, 10}})), "overlapping-contours",
       "overlapping-contours", "two-contour-overlap", "limited-line-overlap", "needs-boolean-and-stroke-order"},
      {"side by side", squares({{0, 0, 10}, {20, 0, 10}}), "disjoint-contours", "unknown-fill-rule-blocker",
       "disjoint-contours", "unknown-fill-rule-blocker", "unknown-fill-rule-blocker"},
      {"unfilled", unfilled, "not-filled", "not-filled", "not-filled", "not-filled", "not-filled"},
      {"193 subpaths", filled_path(many), "too-many-contours", "too-many-contours", "too-many-contours",
       "too-many-contours", "needs-complexity-budget"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const VectorPathFillRuleDiagnostics d = build_fill_rule_diagnostics(c.path, count_move_to_commands(c.path.commands));
    // Holds for the refused cases too: an unfilled path or one with too many contours still counts
    // as analyzed, and the texts carry the refusal.
    EXPECT_TRUE(d.analyzed);
    EXPECT_EQ(d.topology, c.topology);
    EXPECT_EQ(d.blocker, c.blocker);
    EXPECT_EQ(d.overlap_kind, c.overlap_kind);
    EXPECT_EQ(d.overlap_class, c.overlap_class);
    EXPECT_EQ(d.required_operation, c.required_operation);
  }
}

TEST(PathContourAnalysisTest, PairCountsAndKindsOfAnOverlap) {
  const PathObject path = squares({{0, 0, 10}, {5, 5, 10}, {40, 0, 10}});
  const VectorPathFillRuleDiagnostics d = build_fill_rule_diagnostics(path, 3);
  // Three contours form three pairs. The first two squares overlap, and the third, from x = 40 to
  // 50, lies apart from both, which gives one overlap and two disjoint pairs.
  EXPECT_EQ(d.contour_count, 3u);
  EXPECT_EQ(d.overlap_pairs, 1u);
  EXPECT_EQ(d.disjoint_pairs, 2u);
  EXPECT_EQ(d.containment_pairs, 0u);
  EXPECT_EQ(d.overlap_kind, "single-overlap-pair");
  EXPECT_EQ(d.segment_kind, "line-only");
  EXPECT_EQ(d.paint_kind, "fill-only");
}

TEST(PathContourAnalysisTest, OpenSubpathsCloseOnlyWhenUnstrokedOrTheirEndsMeet) {
  std::vector<PathCommand> open;
  // The last argument leaves the square without its closing command. The same commands then pass
  // or fail depending only on the flag given to the collector, which permits closing an open
  // subpath.
  add_square(open, 0, 0, 10, false);
  std::vector<ParityContour> contours;
  EXPECT_TRUE(collect_closed_contours(open, contours, true));
  // The vector is shared by the calls of this test, so it is emptied before each further one to
  // keep earlier contours out of it.
  contours.clear();
  EXPECT_FALSE(collect_closed_contours(open, contours, false));

  std::vector<PathCommand> nearly_closed;
  // The last point lies 0.2 from the first on both axes. That is near enough to count as closed
  // although the flag forbids closing, so the ends need not be equal.
  add_polygon(nearly_closed, {{0, 0}, {10, 0}, {10, 10}, {0.2f, 0.2f}}, false);
  contours.clear();
  EXPECT_TRUE(collect_closed_contours(nearly_closed, contours, false));

  std::vector<PathCommand> two_open;
  add_square(two_open, 0, 0, 10, false);
  add_square(two_open, 20, 0, 10, false);
  // With a stroke, closing a subpath would add a visible edge that the source does not draw, so
  // the open squares are reported instead of being closed.
  EXPECT_EQ(build_fill_rule_diagnostics(stroked(filled_path(two_open)), 2).blocker, "open-or-invalid-contour");

  std::vector<PathCommand> two_points;
  add_polygon(two_points, {{0, 0}, {10, 10}});
  contours.clear();
  // Two points enclose no area, so the contour is refused even though closing is permitted.
  EXPECT_FALSE(collect_closed_contours(two_points, contours, true));
}

TEST(PathContourAnalysisTest, NestingAndDisjointnessTests) {
  // Nested here means one outer contour with all others directly inside it. Two separate holes
  // pass, while a contour inside a hole makes a third level and fails, as does a pair without an
  // outer contour.
  EXPECT_TRUE(path_contours_are_nested(squares({{0, 0, 100}, {20, 20, 10}, {50, 50, 10}}), 3));
  EXPECT_FALSE(path_contours_are_nested(squares({{0, 0, 100}, {10, 10, 80}, {20, 20, 10}}), 3));
  EXPECT_FALSE(path_contours_are_nested(squares({{0, 0, 10}, {20, 0, 10}}), 2));
  EXPECT_TRUE(path_contours_are_disjoint(squares({{0, 0, 10}, {20, 0, 10}}), 2));
  EXPECT_FALSE(path_contours_are_disjoint(squares({{0, 0, 10}, {5, 5, 10}}), 2));
  EXPECT_FALSE(path_contours_are_disjoint(squares({{0, 0, 10}, {20, 0, 10}}), 3));  // count must match
}

}  // namespace
}  // namespace morvent::conversion::common::path_contour_analysis_cases
