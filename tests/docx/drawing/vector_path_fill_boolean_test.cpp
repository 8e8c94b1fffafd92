/*
 * Checks that a curved fill survives being rebuilt as an outline by the fill-rule boolean step. A
 * disc made of four cubic curves goes in, and the result is judged by its bounds and by the
 * distance of each point from the centre.
 */
#include "docx/drawing/vector_path_fill_boolean.h"

#include <gtest/gtest.h>

#include <cmath>

namespace morvent::conversion::common::vector_path_fill_boolean {
namespace {

using nimbel::common::PathCommand;
using nimbel::common::ShapeType;

// A filled disc of radius 50 around (50, 50), drawn as four curves that start right after the
// move-to, so the first curve begins at the only point of its polygon.
nimbel::common::PathObject disc() {
  // 0.55228 is the usual control-point ratio for a quarter circle drawn as one cubic. The curve
  // strays from radius 50 by only about 0.014, well inside the tolerances below.
  constexpr float k = 27.614f;  // 50 * 0.55228
  nimbel::common::PathObject path;
  path.has_fill = true;
  path.commands = {
      PathCommand{ShapeType::kMoveTo, {{100, 50}}},
      PathCommand{ShapeType::kCurveTo, {{100, 50 + k}, {50 + k, 100}, {50, 100}}},
      PathCommand{ShapeType::kCurveTo, {{50 - k, 100}, {0, 50 + k}, {0, 50}}},
      PathCommand{ShapeType::kCurveTo, {{0, 50 - k}, {50 - k, 0}, {50, 0}}},
      PathCommand{ShapeType::kCurveTo, {{50 + k, 0}, {100, 50 - k}, {100, 50}}},
      PathCommand{ShapeType::kClose, {}},
  };
  return path;
}

TEST(VectorPathFillBooleanTest, CurvesStartingAtTheMoveToKeepTheirStartPoint) {
  VectorPathFillRuleDiagnostics diagnostics;
  diagnostics.blocker = "single-subpath";
  FillRuleBooleanPath out;
  // A single subpath that does not cross itself fills the same area under either rule, so one
  // subpath must come back.
  ASSERT_TRUE(build_fill_rule_boolean_path(disc(), 1, diagnostics, out));
  EXPECT_EQ(out.subpath_count, 1u);
  EXPECT_NEAR(out.bounds.left, 0.0f, 0.05f);
  EXPECT_NEAR(out.bounds.top, 0.0f, 0.05f);
  EXPECT_NEAR(out.bounds.right, 100.0f, 0.05f);
  EXPECT_NEAR(out.bounds.bottom, 100.0f, 0.05f);
  for (const VectorPathCommand& command : out.commands) {
    for (const nimbel::common::Point& point : command.points) {
      // Curve control points would fail here: (100, 77.614) lies about 57.1 from the centre. The
      // outline must therefore consist of points on the curve itself.
      EXPECT_NEAR(std::hypot(point.x - 50.0, point.y - 50.0), 50.0, 0.1) << "every outline point lies on the circle";
    }
  }
}

}  // namespace
}  // namespace morvent::conversion::common::vector_path_fill_boolean
