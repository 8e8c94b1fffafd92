/*
 * Checks that thin filled rectangles drawn together in one path are taken out as separate rules,
 * while other fills stay whole. A helper builds the multi-rectangle paths, a table runs them
 * through the split alone, and a last test follows them through decomposition and line merging to
 * stroked segments.
 */
#include "pdf/paths/rule_rectangles.h"

#include <gtest/gtest.h>

#include "pdf/paths/line_segment_merge.h"
#include "pdf/paths/path_builders.h"
#include "pdf/paths/path_classification.h"

namespace morvent::base::rule_rectangles {
namespace {

using nimbel::common::PathCommand;
using nimbel::common::PathObject;
using nimbel::common::Rect;
using nimbel::common::ShapeType;
using morvent::test::extent;
using morvent::test::rectangle_commands;

// One filled path of the given rectangles (left, top, right, bottom).
PathObject filled_path(const std::vector<Rect>& rectangles, bool even_odd = false) {
  PathObject path;
  for (const Rect& r : rectangles) {
    // The commands are joined end to end, so the rectangles become subpaths of one path that share
    // a single paint.
    const std::vector<PathCommand> commands = rectangle_commands(r.left, r.top, r.right, r.bottom);
    path.commands.insert(path.commands.end(), commands.begin(), commands.end());
  }
  path.bbox = extent(path.commands);
  path.has_fill = true;
  path.fill_color = {140, 20, 20, 255};
  path.even_odd_fill = even_odd;
  return path;
}

std::size_t count_shape(const std::vector<PathObject>& pieces, ShapeType shape) {
  return static_cast<std::size_t>(
      std::count_if(pieces.begin(), pieces.end(), [&](const PathObject& p) { return p.shape_type == shape; }));
}

TEST(RuleRectanglesTest, ThinRectanglesOfOneFilledPathLeaveItAsRules) {
  struct Case {
    const char* name;
    PathObject path;
    // When no split is expected, both counts are 0, so a refusal must also leave the output empty.
    bool split;
    std::size_t rules;
    std::size_t rest;  // pieces that are not rules
  };
  // Without its stroke this grid would split like the first case, so the stroke alone causes the
  // refusal.
  PathObject stroked_grid = filled_path({{0, 0, 100, 0.75f}, {0, 20, 100, 20.75f}});
  stroked_grid.has_stroke = true;
  // The rules are 0.75 thick, against 19 for the cell fill that stays as the one remaining piece.
  // In the two even-odd cases the inner rectangle is a hole, and splitting it off would paint what
  // should stay empty. A lone hairline has nothing to be separated from.
  const Case cases[] = {
      {"grid of hairlines", filled_path({{0, 0, 100, 0.75f}, {0, 20, 100, 20.75f}, {0, 0, 0.75f, 20.75f}}), true, 3, 0},
      {"hairlines beside a cell fill", filled_path({{0, 0, 100, 0.75f}, {0, 21, 100, 40}, {0, 41, 100, 41.75f}}), true,
       2, 1},
      {"only cell fills", filled_path({{0, 0, 100, 20}, {0, 20, 100, 40}}), false, 0, 0},
      {"ring of two rectangles", filled_path({{0, 0, 100, 50}, {1, 1, 99, 49}}, true), false, 0, 0},
      {"hairline cut out of a fill", filled_path({{0, 0, 100, 40}, {0, 20, 100, 20.75f}}, true), false, 0, 0},
      {"one hairline", filled_path({{0, 0, 100, 0.75f}}), false, 0, 0},
      {"filled and stroked", stroked_grid, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<PathObject> pieces;
    EXPECT_EQ(RuleRectangles::split_rule_rectangles(c.path, pieces), c.split);
    EXPECT_EQ(count_shape(pieces, ShapeType::kLine), c.rules);
    EXPECT_EQ(pieces.size() - count_shape(pieces, ShapeType::kLine), c.rest);
    // Each piece has to keep the paint of the path it was cut from.
    for (const PathObject& piece : pieces) EXPECT_EQ(piece.fill_color, c.path.fill_color);
  }
}

// Through decomposition and the rule merge, a 0.75-point rectangle becomes a stroked rule of
// its fill colour and thickness, like any hairline a word processor draws.
TEST(RuleRectanglesTest, SplitRulesBecomeLineSegments) {
  // Two horizontal rules and one vertical rule that touches both at x = 10. They must stay three
  // lines through the merge.
  const PathObject path = filled_path({{10, 10, 110, 10.75f}, {10, 30, 110, 30.75f}, {10, 10, 10.75f, 30.75f}});
  const std::vector<PathObject> base = PathClassification::decompose_for_base_path_objects({path});
  ASSERT_EQ(base.size(), 3u);
  const std::vector<PathObject> lines = LineSegmentMerge::merge_line_segments(base, 1.0f);
  ASSERT_EQ(lines.size(), 3u);
  for (const PathObject& line : lines) {
    EXPECT_EQ(line.shape_type, ShapeType::kLine);
    // The fill colour moves to the stroke, and the short side gives the width: 10.75 - 10 = 0.75,
    // measured in y for the first two and in x for the third.
    EXPECT_EQ(line.stroke_color, path.fill_color);
    EXPECT_FLOAT_EQ(line.stroke_width, 0.75f);
  }
}

}  // namespace
}  // namespace morvent::base::rule_rectangles
