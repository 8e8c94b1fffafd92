/*
 * Checks how drawing groups are planned as single vector groups. One path evaluates a plan from
 * its children's output tokens and geometry claims, filling in candidate, anchor counts and
 * blockers. The other runs afterwards over a whole list of plans and withdraws readiness where two
 * ready groups claim the same token.
 */
#include "docx/drawing/source_drawing_group_vector_planner.h"

#include <gtest/gtest.h>

namespace morvent::conversion::docx {
namespace {

SourceDrawingGroupPlan ready_vector_group(std::vector<std::uint64_t> tokens) {
  SourceDrawingGroupPlan plan;
  plan.vector_group_candidate = plan.vector_group_ready = true;
  plan.vector_group_tokens = std::move(tokens);
  return plan;
}

TEST(SourceDrawingGroupVectorPlannerTest, ReadyGroupsSharingATokenAreBothRefused) {
  std::vector<SourceDrawingGroupPlan> plans = {ready_vector_group({1, 2}), ready_vector_group({2, 3}),
                                               ready_vector_group({4, 5}), ready_vector_group({5})};
  // Token 5 is now listed by one ready and one unready group, while token 2 is listed by two ready
  // ones.
  plans[3].vector_group_ready = false;
  reject_shared_vector_group_tokens(plans);
  for (int i : {0, 1}) {
    EXPECT_FALSE(plans[i].vector_group_ready) << i;
    EXPECT_EQ(plans[i].vector_group_blockers, std::vector<std::string>{"vector-group-output-token-shared"}) << i;
  }
  EXPECT_TRUE(plans[2].vector_group_ready) << "a token listed by a group that is not ready is not shared";
}

TEST(SourceDrawingGroupVectorPlannerTest, OneTokenIsNoCandidateButKeepsItsChildBlockers) {
  SourceDrawingGroupPlan plan;
  SourceDrawingChildPlan raster;
  raster.kind = SourceDrawingChildKind::kRaster;
  raster.output_tokens = {7};
  plan.children = {raster};
  // A single token leaves no anchors to merge, so the anchor count stays 0, yet the child kind is
  // still examined and reported.
  evaluate_multi_token_vector_group(plan, {});
  EXPECT_FALSE(plan.vector_group_candidate);
  EXPECT_EQ(plan.anchors_before, 0u);
  EXPECT_EQ(plan.vector_group_blockers, std::vector<std::string>{"vector-group-non-vector-child"});
}

TEST(SourceDrawingGroupVectorPlannerTest, TwoTokensWithoutTheirGroupsAreRefused) {
  SourceDrawingGroupPlan plan;
  plan.ready = true;
  SourceDrawingChildPlan child;
  child.kind = SourceDrawingChildKind::kVector;
  child.output_tokens = {7, 8};
  child.geometry_claims = {{7, 0, 0, 1}, {8, 0, 0, 1}};
  plan.children = {child};
  // Both tokens have claims, but the empty second argument supplies nothing for them. The anchor
  // figures are still filled in: 2 anchors would become 1, a reduction of 1.
  evaluate_multi_token_vector_group(plan, {});
  EXPECT_TRUE(plan.vector_group_candidate);
  EXPECT_EQ(plan.anchors_before, 2u);
  EXPECT_EQ(plan.anchor_reduction, 1u);
  EXPECT_EQ(plan.vector_group_blockers, std::vector<std::string>{"vector-group-output-input-incomplete"});
  EXPECT_FALSE(plan.vector_group_ready);
}

}  // namespace
}  // namespace morvent::conversion::docx
