/*
 * Checks which fields of PathObject count as its properties when it is copied, compared or cloned.
 * The three operations draw the line differently: comparison looks at painting style and ignores
 * place and origin, copying also brings the source id but leaves the target's layer, and cloning
 * keeps the layer too. None of them brings over geometry or clip paths. The last test relies on
 * the default layer being the largest value.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "model/path_records.h"

namespace nimbel::common {
namespace {

// Gives the compared fields values that differ from the defaults, so a field that was not copied
// shows up as a difference.
PathObject painted_path() {
  PathObject path;
  path.layer_index = 3;
  path.source_object_id = 11;
  path.source_fragment_count = 1;
  path.bbox = {1, 2, 3, 4};
  path.shape_type = ShapeType::kLine;
  path.commands = {{ShapeType::kMoveTo, {{1, 2}}}, {ShapeType::kLineTo, {{3, 2}}}};
  path.clip_paths = {{{{ShapeType::kMoveTo, {{0, 0}}}}, 1}};
  path.clip_state = PathClipState::kClipped;
  path.has_stroke = true;
  path.stroke_color = {10, 20, 30, 255};
  path.stroke_width = 1.5f;
  path.dash_array = {3, 2};
  return path;
}

TEST(PathObjectPropertiesTest, Defaults) {
  const PathObject path;
  EXPECT_EQ(path.layer_index, 0xFFFFFFFFu);
  EXPECT_EQ(path.source_paint_order_first, 0xFFFFFFFFu);
  EXPECT_EQ(path.source_paint_order_last, 0xFFFFFFFFu);
  EXPECT_FALSE(path.has_source_paint_order);
  EXPECT_EQ(path.shape_type, ShapeType::kUnclassified);
  EXPECT_EQ(path.blend_mode, "normal");
  EXPECT_EQ(path.stroke_color, (Color{0, 0, 0, 255}));
  EXPECT_EQ(path.fill_color, (Color{0, 0, 0, 255}));
  EXPECT_FLOAT_EQ(path.miter_limit, 10);
}

TEST(PathObjectPropertiesTest, CopyCompareAndClone) {
  const PathObject source = painted_path();
  PathObject target;
  target.layer_index = 9;
  target.bbox = {5, 5, 6, 6};
  target.source_object_id = 4;
  target.commands = {{ShapeType::kMoveTo, {{5, 5}}}};
  // The target is filled with other values first, to show which of them survive the copy.
  target.copy_properties(source);
  EXPECT_EQ(target.layer_index, 9u);
  EXPECT_EQ(target.bbox, (Rect{5, 5, 6, 6}));
  EXPECT_EQ(target.commands.size(), 1u);
  EXPECT_TRUE(target.clip_paths.empty());
  EXPECT_EQ(target.source_object_id, 11u);
  EXPECT_EQ(target.shape_type, ShapeType::kLine);
  EXPECT_TRUE(target.is_same_properties(source));

  struct Case {
    const char* name;
    void (*change)(PathObject&);
    bool same;
  };
  // The first row changes only fields that comparison must ignore. The NaN row guards against a
  // test of the form "difference greater than a limit", which is false for NaN and would call the
  // widths equal.
  const Case cases[] = {
      {"other geometry, provenance and layer",
       [](PathObject& p) {
         p.layer_index = 1;
         p.source_object_id = 99;
         p.commands.clear();
         p.bbox = {};
       },
       true},
      {"dash array one longer", [](PathObject& p) { p.dash_array.push_back(1); }, false},
      {"one stroke colour component", [](PathObject& p) { p.stroke_color.g = 21; }, false},
      {"NaN width", [](PathObject& p) { p.stroke_width = NAN; }, false},
      {"blend mode", [](PathObject& p) { p.blend_mode = "Multiply"; }, false},
  };
  for (const Case& c : cases) {
    // Starts from the source again, so one row's change does not reach the next.
    PathObject other = source;
    c.change(other);
    EXPECT_EQ(other.is_same_properties(source), c.same) << c.name;
  }

  const PathObject clone = source.clone_with_same_properties();
  // The state stays kClipped although the clip list is empty: it records what was done to the
  // source, not what is still to be applied.
  EXPECT_EQ(clone.clip_state, PathClipState::kClipped);
  EXPECT_EQ(clone.layer_index, 3u);
  EXPECT_EQ(clone.source_object_id, 11u);
  EXPECT_TRUE(clone.commands.empty());
  EXPECT_TRUE(clone.clip_paths.empty());
  EXPECT_EQ(clone.bbox, Rect{});
  EXPECT_TRUE(clone.is_same_properties(source));
}

TEST(PathObjectPropertiesTest, UnsetLayerSortsLast) {
  std::vector<PathObject> paths(3);
  paths[1].layer_index = 7;
  paths[2].layer_index = 0;
  // No special case for an unset layer is needed, because 0xFFFFFFFF is the largest 32-bit value
  // and a plain less-than puts it after 0 and 7.
  std::sort(paths.begin(), paths.end(),
            [](const PathObject& a, const PathObject& b) { return a.layer_index < b.layer_index; });
  EXPECT_EQ(paths[0].layer_index, 0u);
  EXPECT_EQ(paths[1].layer_index, 7u);
  EXPECT_EQ(paths[2].layer_index, 0xFFFFFFFFu);
}

}  // namespace
}  // namespace nimbel::common
