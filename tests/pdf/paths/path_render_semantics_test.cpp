/*
 * Checks which path groups can_preserve_path_group_semantics accepts by making one small edit at a
 * time to a group that it accepts unedited. The cases form a table of a name, an edit and the
 * expected answer, and one loop builds the group, applies the edit and compares. The group is
 * rebuilt inside the loop, so edits do not add up and a wrong answer points at one field.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "path_builders.h"
#include "pdf/paths/path_render.h"

namespace morvent::test {
namespace {

using base::PDFPathRender;
using nimbel::common::PathClipState;
using nimbel::common::PathGroup;

TEST(PathRenderSemanticsTest, OnlyPlainPaintStaysVector) {
  const struct Case {
    const char* name;
    std::function<void(PathGroup&)> change;
    bool expected;
  } cases[] = {
      {"plain stroked rule", [](PathGroup&) {}, true},
      {"half-transparent fill",
       [](PathGroup& g) {
         g.paths[0].has_fill = true;
         // Fill alpha 128 is accepted, while the same alpha on the stroke is refused further down.
         g.paths[0].fill_color.a = 128;
       },
       true},
      {"blend Normal", [](PathGroup& g) { g.paths[0].blend_mode = "Normal"; }, true},
      {"blend empty", [](PathGroup& g) { g.paths[0].blend_mode.clear(); }, true},
      {"clip applied to the geometry",
       [](PathGroup& g) { g.paths[0].clip_state = PathClipState::kClipped; }, true},
      {"unstroked path ignores stroke fields",
       [](PathGroup& g) {
         // With the stroke off, a dash array no longer matters; the "dash array" case sets one
         // with the stroke on and is refused.
         g.paths[0].has_stroke = false;
         g.paths[0].dash_array = {1, 1};
       },
       true},
      {"blend Multiply", [](PathGroup& g) { g.paths[0].blend_mode = "Multiply"; }, false},
      {"dash array",
       [](PathGroup& g) {
         g.paths[0].dash_array = {3, 1};
       },
       false},
      {"dash phase", [](PathGroup& g) { g.paths[0].dash_phase = 1; }, false},
      {"half-transparent stroke", [](PathGroup& g) { g.paths[0].stroke_color.a = 128; }, false},
      {"hairline stroke", [](PathGroup& g) { g.paths[0].stroke_width = 0; }, false},
      {"clip path", [](PathGroup& g) { g.paths[0].clip_paths.push_back({}); }, false},
      {"clip pending", [](PathGroup& g) { g.paths[0].clip_state = PathClipState::kPending; },
       false},
      {"soft mask", [](PathGroup& g) { g.paths[0].has_soft_mask = true; }, false},
      {"advanced path", [](PathGroup& g) { g.paths[0].is_advanced = true; }, false},
      {"advanced reason",
       [](PathGroup& g) {
         // Sets the reason and leaves is_advanced alone, so this field has to cause a refusal
         // without the flag.
         g.paths[0].advanced_reason = nimbel::common::AdvancedPathReason::kBlendMode;
       },
       false},
      {"no commands", [](PathGroup& g) { g.paths[0].commands.clear(); }, false},
      {"curve with two points",
       [](PathGroup& g) {
         // A cubic takes three points, two controls and an end; this one has two.
         g.paths[0].commands.push_back({ShapeType::kCurveTo, {{1, 1}, {2, 2}}});
       },
       false},
      {"close with a point",
       [](PathGroup& g) {
         g.paths[0].commands.push_back({ShapeType::kClose, {{1, 1}}});
       },
       false},
      {"command type of a path class",
       [](PathGroup& g) {
         g.paths[0].commands.push_back({ShapeType::kLine, {}});
       },
       false},
      {"NaN point", [](PathGroup& g) { g.paths[0].commands[1].points[0].x = NAN; }, false},
      {"infinite point", [](PathGroup& g) { g.paths[0].commands[1].points[0].y = INFINITY; },
       false},
      {"second path not plain",
       [](PathGroup& g) {
         // The first path stays plain, so a check that stopped after it would wrongly answer true.
         g.paths.push_back(g.paths[0]);
         g.paths[1].has_soft_mask = true;
       },
       false},
      {"no paths", [](PathGroup& g) { g.paths.clear(); }, false},
      {"zero-width box", [](PathGroup& g) { g.bbox.right = g.bbox.left; }, false},
      {"infinite box", [](PathGroup& g) { g.bbox.bottom = INFINITY; }, false},
  };
  for (const Case& c : cases) {
    // A horizontal rule in a 10 x 10 box. The NaN and infinity cases write to
    // commands[1].points[0], the end of this line, so the group needs at least two commands.
    PathGroup group{0, {0, 0, 10, 10}, {stroked({move_to(0, 5), line_to(10, 5)}, 1.0f)}};
    c.change(group);
    EXPECT_EQ(PDFPathRender::can_preserve_path_group_semantics(group), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace morvent::test
