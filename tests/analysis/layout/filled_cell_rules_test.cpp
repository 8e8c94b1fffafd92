/*
 * Feeds hand-made filled rectangles to FilledCellRules::rules_of and checks the table rules that
 * come back. positions() reduces the result to sorted coordinates of one direction, so the checks
 * do not depend on the order in which rules are returned.
 */
#include "analysis/layout/filled_cell_rules.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "pdf/paths/line_segment_queries.h"

namespace morvent::core {
namespace {

using nimbel::common::PathObject;
using nimbel::common::Rect;
using nimbel::common::ShapeType;

PathObject cell(float l, float t, float r, float b) {
  PathObject path;
  path.shape_type = ShapeType::kRectangle;
  path.has_fill = true;
  path.bbox = {l, t, r, b};
  path.commands = {{ShapeType::kMoveTo, {{l, t}}}, {ShapeType::kLineTo, {{r, t}}}, {ShapeType::kLineTo, {{r, b}}},
                   {ShapeType::kLineTo, {{l, b}}}, {ShapeType::kClose, {}}};
  return path;
}

// Cross positions of the rules of one direction, ascending.
std::vector<float> positions(const std::vector<PathObject>& rules, bool horizontal) {
  std::vector<float> found;
  for (const PathObject& rule : rules) {
    const auto ends = base::LineSegmentQueries::get_endpoints_for_line_segment(rule);
    if ((ends[0].y == ends[1].y) == horizontal) found.push_back(horizontal ? ends[0].y : ends[0].x);
  }
  std::sort(found.begin(), found.end());
  return found;
}

TEST(FilledCellRulesTest, GridsOfFilledCellsGiveTheirRules) {
  // Two by two cells 100 x 20, 1.5 points apart: the rule between them runs through the gap.
  const std::vector<PathObject> grid = {cell(0, 0, 99.25f, 19.25f), cell(100.75f, 0, 200, 19.25f),
                                        cell(0, 20.75f, 99.25f, 40), cell(100.75f, 20.75f, 200, 40)};
  const std::vector<PathObject> rules = FilledCellRules::rules_of(grid, {});
  // The gap from 19.25 to 20.75 has its middle at 20, the one from 99.25 to 100.75 at 100; the
  // outer rules lie on the outer cell edges. Quarters are exact in binary, so plain equality
  // holds.
  EXPECT_EQ(positions(rules, true), (std::vector<float>{0, 20, 40}));
  EXPECT_EQ(positions(rules, false), (std::vector<float>{0, 100, 200}));
  for (const PathObject& rule : rules) {
    const auto ends = base::LineSegmentQueries::get_endpoints_for_line_segment(rule);
    // The difference is signed, so a rule must also run left to right or top to bottom: one drawn
    // backwards would give -200 or -40.
    EXPECT_EQ(ends[0].y == ends[1].y ? ends[1].x - ends[0].x : ends[1].y - ends[0].y,
              ends[0].y == ends[1].y ? 200.0f : 40.0f);
  }

  struct Case {
    const char* name;
    std::vector<PathObject> paths;
  };
  // Columns alone, rows alone, or two by two cells with gaps of 50 and 40 points do not make a
  // grid.
  const Case none[] = {
      {"one row of four cells", {cell(0, 0, 50, 20), cell(50, 0, 100, 20), cell(100, 0, 150, 20), cell(150, 0, 200, 20)}},
      {"a title bar over a box", {cell(0, 0, 200, 20), cell(0, 20, 200, 120)}},
      {"cells far apart", {cell(0, 0, 50, 20), cell(100, 0, 150, 20), cell(0, 60, 50, 80), cell(100, 60, 150, 80)}},
  };
  for (const Case& c : none) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(FilledCellRules::rules_of(c.paths, {}).empty());
  }
}

}  // namespace
}  // namespace morvent::core
