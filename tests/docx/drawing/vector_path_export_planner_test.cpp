/*
 * Covers the step that converts a whole path group under page and child limits. Paths are
 * converted in paint order, and neighbours with equal paint share a child shape until its command
 * budget is used up. Breaking a hard limit refuses the group and leaves no shapes, so a caller
 * never gets half a drawing. Paths that were clipped away are the exception: they are skipped and
 * counted.
 */
#include "docx/drawing/vector_path_export_planner.h"

#include <gtest/gtest.h>

#include "docx/drawing/vector_path_test_support.h"

namespace morvent::conversion::common::vector_path_export_planner {
namespace {

using nimbel::common::PathClipState;
using nimbel::common::PathGroup;
using testing::add_square;
using testing::filled_path;
using testing::PathCommand;
using testing::PathObject;
using testing::squares;

PathGroup group_of(std::vector<PathObject> paths) {
  PathGroup group;
  group.paths = std::move(paths);
  return group;
}

VectorPathGroupResult plan(const PathGroup& group, std::uint64_t page_shapes = 0,
                           const VectorPathExportOptions& options = {}) {
  // The group starts at z position 100, and page_shapes is the number of shapes already used on
  // the page.
  return VectorPathExportPlanner::convert_group(group, 100, page_shapes, options);
}

TEST(VectorPathExportPlannerTest, EqualPaintSharesAChildShape) {
  PathObject unfilled_a = squares({{0, 0, 10}});
  unfilled_a.has_fill = false;
  unfilled_a.has_stroke = true;
  unfilled_a.stroke_width = 1;
  PathObject unfilled_b = unfilled_a;
  // The two stroked paths now differ only in fill colour, and their paint keys must still be
  // equal.
  unfilled_b.fill_color = {255, 0, 0, 255};  // not painted, so not part of the key
  const VectorPathGroupResult result = plan(group_of({squares({{0, 0, 10}}), squares({{20, 0, 10}}), unfilled_a,
                                                      unfilled_b}));
  ASSERT_TRUE(result.converted);
  // Sharing a child does not merge the results: each path keeps its own shape, and
  // starts_new_child marks where a child begins.
  ASSERT_EQ(result.shapes.size(), 4u);
  EXPECT_FALSE(result.shapes[1].starts_new_child);
  EXPECT_EQ(make_vector_path_paint_key(result.shapes[0]), make_vector_path_paint_key(result.shapes[1]));
  EXPECT_FALSE(make_vector_path_paint_key(result.shapes[1]) == make_vector_path_paint_key(result.shapes[2]));
  EXPECT_EQ(make_vector_path_paint_key(result.shapes[2]), make_vector_path_paint_key(result.shapes[3]));
  EXPECT_EQ(result.shapes[3].path_index, 3u);
  // The z order is the base plus the path's position, 100 + 2.
  EXPECT_EQ(result.shapes[2].z_order, 102);
}

TEST(VectorPathExportPlannerTest, BudgetsRefuseTheWholeGroup) {
  const PathGroup two_paints = group_of({squares({{0, 0, 10}}), [] {
                                           PathObject red = squares({{20, 0, 10}});
                                           red.fill_color = {255, 0, 0, 255};
                                           return red;
                                         }()});
  // With 4096 shapes already on the page there is no room for even one child.
  const VectorPathGroupResult full_page = plan(two_paints, 4096);
  EXPECT_EQ(full_page.detail, "too-many-page-shapes");
  EXPECT_TRUE(full_page.shapes.empty());

  // The paints run blue, red, blue. The last square cannot join the first child without changing
  // the paint order, so three children are needed, and 4094 + 3 = 4097 passes the limit of 4096.
  // The detail differs from that of a page that was full at the start.
  const VectorPathGroupResult third_child = plan(
      group_of({squares({{0, 0, 10}}), two_paints.paths[1], squares({{40, 0, 10}})}), 4094);
  EXPECT_EQ(third_child.reason, PathFallbackReason::kTooManyPageShapes);
  EXPECT_EQ(third_child.detail, "max_shapes_per_page");

  std::vector<PathCommand> long_commands;
  // Each square adds 5 commands, so 3277 of them give 16385. They stand 20 apart with side 10 and
  // end at x = 65530, so neither overlap nor the coordinate bound interferes.
  for (int i = 0; i < 3277; ++i) add_square(long_commands, static_cast<float>(i) * 20.0f, 0, 10);
  const VectorPathGroupResult too_long = plan(group_of({squares({{0, 0, 10}}), filled_path(long_commands)}));
  EXPECT_EQ(too_long.detail, "too-many-segments");  // 16385 commands in one path
  // The first path is convertible by itself, but its shape must not survive the failure of the
  // second.
  EXPECT_TRUE(too_long.shapes.empty());
}

TEST(VectorPathExportPlannerTest, AChildFullOfCommandsContinuesInANewChild) {
  VectorPathExportOptions options;
  options.max_segments_per_child_shape = 12;  // a square converts to 5 commands: two fit
  const VectorPathGroupResult result =
      plan(group_of({squares({{0, 0, 10}}), squares({{20, 0, 10}}), squares({{40, 0, 10}})}), 0, options);
  ASSERT_TRUE(result.converted);
  EXPECT_FALSE(result.shapes[1].starts_new_child);
  // After two squares the child holds 10 commands, and a third would make 15, above 12. The paint
  // is equal, so only the budget forces the new child.
  EXPECT_TRUE(result.shapes[2].starts_new_child);
}

TEST(VectorPathExportPlannerTest, PathsClippedAwayAreSkippedAndCounted) {
  PathObject gone = squares({{0, 0, 10}});
  gone.clip_state = PathClipState::kClippedAway;
  gone.clip_paths.emplace_back();
  const VectorPathGroupResult result = plan(group_of({squares({{0, 0, 10}}), gone, squares({{20, 0, 10}})}));
  EXPECT_TRUE(result.converted);
  EXPECT_EQ(result.skipped_clipped_paths, 1u);
  ASSERT_EQ(result.shapes.size(), 2u);
  // The index refers to the source group, not to the result list, so the skipped path leaves a
  // gap: 0, then 2.
  EXPECT_EQ(result.shapes[1].path_index, 2u);
  EXPECT_EQ(plan(PathGroup{}).detail, "empty-group");
}

}  // namespace
}  // namespace morvent::conversion::common::vector_path_export_planner
