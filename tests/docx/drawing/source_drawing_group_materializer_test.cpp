/*
 * Exercises the step that turns page plans into output patches, from pages where nothing is
 * replaced to merged shapes and vector drawings over several groups. Planned or hand-built groups
 * go through the page materializer, whose patch can then be committed to the page's own groups and
 * state, or straight into the vector group materializer, which fills a replacement and a reason.
 * Shape children come from GroupsPage in the order of its groups, so index 3 on a {3, 2} page
 * means the first shape of the second group.
 */
#include "docx/drawing/source_drawing_group_materializer.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "docx/drawing/source_drawing_group_children.h"
#include "docx/drawing/source_drawing_group_planning.h"
#include "docx/drawing/source_drawing_group_test_support.h"
#include "docx/drawing/source_drawing_group_transaction.h"
#include "docx/drawing/source_drawing_group_vector_group_materializer.h"

namespace morvent::conversion::docx {
namespace {

using testing::GroupsPage;

// Marks the plan ready without any planning, so the materializer's own checks decide the outcome.
SourceDrawingGroupPlan ready_plan(std::string id, std::vector<SourceDrawingChildPlan> children) {
  SourceDrawingGroupPlan plan;
  plan.id = std::move(id);
  plan.ready = true;
  plan.children = std::move(children);
  return plan;
}

// Each child is copied before it is merged, so the list can still supply the single shapes
// afterwards. With first equal to last the result is a plain copy of that child.
SourceDrawingChildPlan merged(std::vector<SourceDrawingChildPlan>& children, std::size_t first, std::size_t last) {
  SourceDrawingChildPlan child = children[first];
  for (std::size_t i = first + 1; i <= last; ++i) merge_compound_vector_child(child, SourceDrawingChildPlan(children[i]));
  return child;
}

TEST(SourceDrawingGroupMaterializerTest, PagesWithoutAnyReplacementGiveNoReadyPatch) {
  GroupsPage page({2});
  SourceDrawingPagePlan nothing_ready;
  nothing_ready.groups.push_back(ready_plan("blocked", {}));
  nothing_ready.groups.back().ready = false;
  SourceDrawingOutputPatch idle = materialize_source_drawing_group_page(page.input(), nothing_ready);
  EXPECT_FALSE(idle.ready);
  // A page with nothing to do is no failure: the patch is not ready, yet it carries no blocker.
  EXPECT_TRUE(idle.blockers.empty());

  // A hybrid candidate needs a render session: without one nothing is made.
  auto children = page.shape_children();
  children[0].kind = SourceDrawingChildKind::kRaster;
  SourceDrawingPagePlan hybrid_only;
  hybrid_only.groups.push_back(ready_plan("hybrid", children));
  SourceDrawingOutputPatch hybrid = materialize_source_drawing_group_page(page.input(), hybrid_only);
  EXPECT_FALSE(hybrid.ready);
  EXPECT_TRUE(hybrid.hybrid_replacements.empty());

  // Dropping one token leaves more groups than tokens. That is reported as a blocker even though
  // the plan holds no ready group.
  page.tokens.pop_back();
  SourceDrawingOutputPatch incomplete = materialize_source_drawing_group_page(page.input(), nothing_ready);
  EXPECT_EQ(incomplete.blockers, std::vector<std::string>{"source-drawing-group-output-input-incomplete"});
}

TEST(SourceDrawingGroupMaterializerTest, ACompoundVectorPlanRebuildsItsGroupAndCommits) {
  GroupsPage page({3});
  const SourceDrawingPagePlan page_plan = plan_source_drawing_group_output_page(page.input());
  ASSERT_EQ(page_plan.groups.size(), 1u);
  EXPECT_EQ(page_plan.groups[0].id, "source-drawing-p1-compound-vector-" + std::to_string(page.group_tokens[0]) + "-0");
  SourceDrawingOutputPatch patch = materialize_source_drawing_group_page(page.input(), page_plan);
  ASSERT_TRUE(patch.ready) << (patch.blockers.empty() ? "" : patch.blockers[0]);
  ASSERT_EQ(patch.path_group_replacements.size(), 1u);
  // Three shapes with one path each become one shape with three paths, so the shape count falls
  // while the geometry count stays at 3.
  EXPECT_EQ(patch.compound_shapes_before, 3u);
  EXPECT_EQ(patch.compound_shapes_after, 1u);
  EXPECT_EQ(patch.path_group_replacements[0].geometries_after, 3u);

  // The output state points into the page, so the commit changes the page itself, and the checks
  // below read it there. The patch is moved away on the next line, which is why its counters are
  // read first.
  SourcePageOutputState outputs{nullptr, &page.groups, &page.tokens, nullptr, nullptr, &page.state};
  ASSERT_TRUE(commit_source_drawing_group_patch(std::move(patch), outputs));
  ASSERT_EQ(page.groups[0].shapes.size(), 1u);
  EXPECT_EQ(page.groups[0].shapes[0].paths.size(), 3u);
  // The partitions follow the geometries into the merged shape.
  const auto& partitions = page.state.records[0].shape_partitions;
  ASSERT_EQ(partitions.size(), 3u);
  for (std::uint64_t i = 0; i < 3; ++i) {
    EXPECT_EQ(partitions[i].shape_index, 0u);
    EXPECT_EQ(partitions[i].geometry_begin, i);
  }
}

TEST(SourceDrawingGroupMaterializerTest, CompoundRequestsOutOfOrderOrSharedWithdrawThePage) {
  struct Case {
    const char* name;
    std::vector<std::vector<std::size_t>> requests;  // children merged, in claim order
    const char* blocker;
  };
  const Case cases[] = {
      {"shapes 1, 0", {{1, 0}}, "compound-vector-shape-order-invalid"},
      {"shapes 0, 1 and 1, 2", {{0, 1}, {1, 2}}, "compound-vector-shape-shared"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GroupsPage page({3});
    auto children = page.shape_children();
    SourceDrawingPagePlan page_plan;
    for (const auto& request : c.requests) {
      // The first index is the base and the second is folded into it, so {1, 0} yields a child
      // whose shapes run backwards.
      SourceDrawingChildPlan child = children[request[0]];
      merge_compound_vector_child(child, SourceDrawingChildPlan(children[request[1]]));
      page_plan.groups.push_back(ready_plan("plan-" + std::to_string(page_plan.groups.size()), {child}));
    }
    SourceDrawingOutputPatch patch = materialize_source_drawing_group_page(page.input(), page_plan);
    EXPECT_FALSE(patch.ready);
    EXPECT_EQ(patch.blockers, std::vector<std::string>{c.blocker});
    // One bad request withholds the replacements of the whole page: in the second case {0, 1} is
    // in order by itself but still yields nothing.
    EXPECT_TRUE(patch.path_group_replacements.empty());
  }
}

TEST(SourceDrawingGroupMaterializerTest, AVectorGroupJoinsGroupsInPaintOrder) {
  GroupsPage page({3, 2});
  auto children = page.shape_children();
  // Five shapes become four children, as shapes 1 and 2 of the first group are joined and the
  // other three stay single.
  SourceDrawingGroupPlan plan = ready_plan("vector", {children[0], merged(children, 1, 2), children[3], children[4]});
  plan.vector_group_candidate = plan.vector_group_ready = true;
  plan.vector_group_tokens = page.group_tokens;
  for (const auto& child : children) plan.source_ids.insert(plan.source_ids.end(), child.source_ids.begin(), child.source_ids.end());

  SourceDrawingOutputPatch::VectorDrawingGroupReplacement group;
  std::string reason;
  ASSERT_TRUE(materialize_multi_token_vector_group(page.input(), plan, group, reason)) << reason;
  EXPECT_EQ(group.shapes_before, 5u);
  EXPECT_EQ(group.shapes_after, 4u);
  EXPECT_EQ(group.geometries_after, group.geometries_before);
  EXPECT_EQ(group.group.name, "Source Drawing Vector Group vector");
  EXPECT_EQ(group.group.relativeHeight, 251658242) << "the higher of the two slots";

  // A run of another child painted inside this one's range cannot keep the paint order.
  plan.children[2].paint_order_min = 11;
  // The changed child is from the second group, and an earliest order of 11 puts it back among the
  // shapes of the first.
  SourceDrawingOutputPatch::VectorDrawingGroupReplacement overlapping;
  EXPECT_FALSE(materialize_multi_token_vector_group(page.input(), plan, overlapping, reason));
  EXPECT_EQ(reason, "vector-group-child-paint-order-overlap");
}

TEST(SourceDrawingGroupMaterializerTest, NestedRunsOfOneEmittedGroupKeepItsShapeOrder) {
  GroupsPage page({1, 3});
  auto children = page.shape_children();
  // The last shape of the second group also paints before its siblings (11..13), as a shape
  // collecting several strokes does.
  children[3].paint_order_min = 11;
  SourceDrawingGroupPlan plan = ready_plan("nested", children);
  plan.vector_group_candidate = plan.vector_group_ready = true;
  plan.vector_group_tokens = page.group_tokens;
  for (const auto& child : children) plan.source_ids.insert(plan.source_ids.end(), child.source_ids.begin(), child.source_ids.end());

  SourceDrawingOutputPatch::VectorDrawingGroupReplacement group;
  std::string reason;
  ASSERT_TRUE(materialize_multi_token_vector_group(page.input(), plan, group, reason)) << reason;
  ASSERT_EQ(group.group.children.size(), 4u);
  // Taken group by group in shape order: the wide paint range of the last shape does not move it
  // ahead of its two siblings.
  const std::vector<razizov::model::DrawingPathShapeProperties> expected{
      page.groups[0].shapes[0], page.groups[1].shapes[0], page.groups[1].shapes[1], page.groups[1].shapes[2]};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const auto* shape = std::get_if<razizov::model::DrawingPathShapeProperties>(&group.group.children[i]);
    ASSERT_NE(shape, nullptr) << i;
    EXPECT_EQ(shape->frame.left, expected[i].frame.left) << "child " << i << " keeps the emitted stacking";
  }

  // A run of the other group painted inside that range still cannot keep the paint order.
  plan.children[0].paint_order_max = 12;
  // The first group's shape now ends at 12, inside the 11..13 of the last shape. Nesting is
  // accepted within one emitted group, not across two.
  SourceDrawingOutputPatch::VectorDrawingGroupReplacement interleaved;
  EXPECT_FALSE(materialize_multi_token_vector_group(page.input(), plan, interleaved, reason));
  EXPECT_EQ(reason, "vector-group-child-paint-order-overlap");
}

}  // namespace
}  // namespace morvent::conversion::docx
