/*
 * Checks how an image is paired with the paths painted straight after it, and what keeps such a
 * pair from being used. leaf_plans builds the output shape index and the claim cache from one page
 * and passes both to the planner. The first test moves the paths by one paint position to make the
 * pair appear or vanish; the second spoils one fact at a time and expects the pair to be returned,
 * but blocked.
 */
#include "docx/drawing/source_drawing_group_leaf_planner.h"

#include <gtest/gtest.h>

#include <string>

#include "docx/drawing/source_drawing_group_test_support.h"

namespace morvent::conversion::docx {
namespace {

using testing::ImageAndPathsPage;

// Leaf pairs of the page, as the page road hands them over.
SourceDrawingPathPlanResult leaf_plans(ImageAndPathsPage& page) {
  bool complete = false;
  const SourceDrawingCompileInput compile = page.leaf_input();
  const DmlOutputShapeIndex shapes = build_dml_output_shape_index(compile, complete);
  SourceDrawingPathClaimCache claims(page.snapshot, page.state);
  return build_leaf_image_path_output_groups(compile, shapes, claims);
}

TEST(SourceDrawingGroupLeafPlannerTest, AnImagePairsWithThePathsPaintedRightAfterIt) {
  ImageAndPathsPage adjacent(8);
  const SourceDrawingPathPlanResult plans = leaf_plans(adjacent);
  ASSERT_EQ(plans.size(), 1u);
  const SourceDrawingGroupPlan& plan = plans[0];
  EXPECT_EQ(plan.unit_kind, SourceDrawingUnitKind::kLeafImagePathRun);
  EXPECT_TRUE(plan.ready) << (plan.blockers.empty() ? "" : plan.blockers[0]);
  // rfind from position 0 can match only at the start, so this tests the prefix and leaves the
  // rest of the id open.
  EXPECT_EQ(plan.id.rfind("source-drawing-p1-leaf_image_path_run-", 0), 0u) << plan.id;
  ASSERT_EQ(plan.children.size(), 2u);
  EXPECT_EQ(plan.children[0].kind, SourceDrawingChildKind::kPicture);

  // Starting the paths at 9 instead of 8 leaves a gap after the image, and no plan is returned at
  // all, not even a blocked one.
  ImageAndPathsPage one_apart(9);
  EXPECT_TRUE(leaf_plans(one_apart).empty());
}

TEST(SourceDrawingGroupLeafPlannerTest, EvidenceAgainstThePairBlocksIt) {
  struct Case {
    const char* name;
    void (*spoil)(ImageAndPathsPage&);
    const char* blocker;
  };
  const Case cases[] = {
      {"pixels with alpha", [](ImageAndPathsPage& p) { p.page.images[0].channels = 4; },
       "leaf-image-path-support-proof-pending"},
      {"an inline image", [](ImageAndPathsPage& p) { p.state.manifest_records[0].anchor_form = 2; },
       "leaf-image-inline-slot-required"},
      {"the image behind the text and the paths in front",
       [](ImageAndPathsPage& p) { p.state.manifest_records[1].behind_text = false; },
       "leaf-image-path-output-plane-migration-direction-unsupported"},
  };
  for (const Case& c : cases) {
    ImageAndPathsPage page(8);
    c.spoil(page);
    const SourceDrawingPathPlanResult plans = leaf_plans(page);
    ASSERT_EQ(plans.size(), 1u) << c.name;
    EXPECT_FALSE(plans[0].ready) << c.name;
    const auto& blockers = plans[0].blockers;
    // Looks for the blocker anywhere in the list, so a case may raise further blockers without
    // failing.
    EXPECT_NE(std::find(blockers.begin(), blockers.end(), c.blocker), blockers.end()) << c.name;
  }
}

}  // namespace
}  // namespace morvent::conversion::docx
