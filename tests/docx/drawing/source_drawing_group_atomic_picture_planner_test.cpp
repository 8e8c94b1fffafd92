/*
 * Checks which fallback pictures may be replaced by one drawing group. Evidence says what each
 * picture draws and owns, while barriers list the anchors of the page with their heights; the
 * planner combines both into runs. A run is ready when its pictures share a form, have strictly
 * rising heights and have no foreign anchor between them. Anything else yields plans that carry
 * blocker texts instead of being ready. The last test starts one step earlier and lets the
 * evidence be collected from the ownership records.
 */
#include "docx/drawing/source_drawing_group_atomic_picture_planner.h"

#include <gtest/gtest.h>

#include "docx/drawing/source_drawing_group_atomic_picture_evidence.h"
#include "docx/drawing/source_drawing_group_common.h"
#include "docx/drawing/source_drawing_group_test_support.h"
#include "model/page.h"

namespace morvent::conversion::docx::source_drawing_group_atomic_picture_planner_cases {
namespace {

constexpr std::int32_t kForm = 7;

SourceDrawingAtomicPictureEvidence picture(std::uint64_t token, std::uint32_t order, std::int32_t height) {
  SourceDrawingAtomicPictureEvidence evidence;
  evidence.output_token = token;
  evidence.form_id = kForm;
  // The token doubles as source id and as sole owner, so by default a picture shares its source
  // with no other output.
  evidence.source_ids = {static_cast<std::uint32_t>(token)};
  evidence.owner_tokens = {token};
  // Equal ends make the picture a single point in paint order, which two pictures can be strictly
  // sorted by.
  evidence.paint_order_min = evidence.paint_order_max = order;
  evidence.bbox = {0, 0, 10, 10};
  evidence.z_order = height;
  evidence.evidence_complete = evidence.image_located = true;
  return evidence;
}

SourceDrawingAtomicPictureBarrierInput anchor(std::uint64_t token, std::int32_t height, bool candidate = true,
                                              std::int32_t form = kForm) {
  SourceDrawingAtomicPictureBarrierInput barrier;
  barrier.output_token = token;
  // An anchor that is no candidate belongs to no form here, so the form argument has no effect for
  // it.
  barrier.form_id = candidate ? form : 0;
  barrier.relative_height = height;
  barrier.relative_height_known = barrier.z_order_scheme_known = barrier.plane_known = true;
  barrier.z_order_scheme = WordZOrderScheme::kDrawingRelativeHeight;
  barrier.atomic_candidate = candidate;
  return barrier;
}

AtomicPictureEvidenceMap two_pictures() {
  AtomicPictureEvidenceMap evidence;
  // The later painted picture is inserted first, and the test below also lists its anchor first,
  // so the expected child order has to come from paint orders 20 and 30 and not from the input.
  evidence.emplace(2, picture(2, 30, 101));
  evidence.emplace(1, picture(1, 20, 100));
  return evidence;
}

TEST(SourceDrawingGroupAtomicPicturePlannerTest, TwoPicturesOfOneFormAtConsecutiveHeightsAreOneRun) {
  const SourceDrawingPathPlanResult plans =
      plan_atomic_fallback_picture_groups(two_pictures(), {anchor(2, 101), anchor(1, 100)}, 3);
  ASSERT_EQ(plans.size(), 1u);
  const SourceDrawingGroupPlan& plan = plans[0];
  EXPECT_TRUE(plan.ready) << ::testing::PrintToString(plan.blockers);
  EXPECT_TRUE(plan.atomic_picture_ready);
  EXPECT_EQ(plan.unit_kind, SourceDrawingUnitKind::kAtomicFallbackPictureRun);
  ASSERT_EQ(plan.children.size(), 2u);
  EXPECT_EQ(plan.children[0].id, "atomic-picture-0");
  EXPECT_EQ(plan.children[0].output_tokens, std::vector<std::uint64_t>{1}) << "ordered by source paint order";
  EXPECT_EQ(plan.children[1].id, "atomic-picture-1");
  EXPECT_EQ(plan.children[0].kind, SourceDrawingChildKind::kAtomicPicture);
  // Two anchors become one group anchor, which saves 2 - 1 = 1. A run of one picture would save
  // nothing.
  EXPECT_EQ(plan.atomic_anchor_reduction, 1u);
  EXPECT_EQ(plan.atomic_z_order_min, 100);
  EXPECT_EQ(plan.atomic_z_order_max, 101);
  // Both lists are {1, 2} because picture() uses the token as the source id.
  EXPECT_EQ(plan.id, stable_atomic_picture_unit_id(3, {1, 2}, {1, 2}));
}

TEST(SourceDrawingGroupAtomicPicturePlannerTest, RunsBreakAtForeignAnchorsFormsAndSharedHeights) {
  struct Case {
    const char* name;
    std::vector<SourceDrawingAtomicPictureBarrierInput> barriers;
    const char* blocker;
  };
  // Height 5 is far below 100 and 101, yet the anchor still blocks: without a known scheme its
  // height can't be compared with theirs.
  SourceDrawingAtomicPictureBarrierInput unknown_scheme = anchor(0, 5, false);
  unknown_scheme.z_order_scheme_known = false;
  // The text box at 101 splits the heights 100 and 102 into two runs of one picture, and a change
  // of form does the same to 100 and 101. Neither half reduces the anchors. In the last row
  // picture 2 has evidence but no barrier, so its place among the anchors is unknown.
  const Case cases[] = {
      {"a text box between them", {anchor(1, 100), anchor(0, 101, false), anchor(2, 102)},
       "atomic-picture-no-anchor-reduction"},
      {"one height", {anchor(1, 100), anchor(2, 100)}, "atomic-picture-z-order-not-strict"},
      {"another form", {anchor(1, 100), anchor(2, 101, true, kForm + 1)}, "atomic-picture-no-anchor-reduction"},
      {"an anchor of unknown order in the plane", {anchor(1, 100), anchor(2, 101), unknown_scheme},
       "atomic-picture-cross-stack-order-unproven"},
      {"a picture in no run", {anchor(1, 100)}, "atomic-picture-anchor-order-not-indexed"},
  };
  for (const Case& c : cases) {
    const SourceDrawingPathPlanResult plans = plan_atomic_fallback_picture_groups(two_pictures(), c.barriers, 3);
    ASSERT_FALSE(plans.empty()) << c.name;
    bool found = false;
    // A broken run can leave several plans. None may be ready, but the expected blocker need only
    // be on one of them.
    for (const SourceDrawingGroupPlan& plan : plans) {
      EXPECT_FALSE(plan.ready) << c.name;
      found = found || std::find(plan.blockers.begin(), plan.blockers.end(), c.blocker) != plan.blockers.end();
    }
    EXPECT_TRUE(found) << c.name;
  }
}

TEST(SourceDrawingGroupAtomicPicturePlannerTest, APictureSharingItsSourcesIsPartiallySelected) {
  AtomicPictureEvidenceMap evidence = two_pictures();
  // Token 9 also owns the source of picture 1 and is not part of the run. Heights 100 and 101 are
  // otherwise fine, so this is the one blocker expected.
  evidence.at(1).owner_tokens = {1, 9};
  const SourceDrawingPathPlanResult plans =
      plan_atomic_fallback_picture_groups(evidence, {anchor(1, 100), anchor(2, 101)}, 3);
  ASSERT_EQ(plans.size(), 1u);
  EXPECT_EQ(plans[0].blockers, std::vector<std::string>{"atomic-picture-source-partially-selected"});
}

TEST(SourceDrawingGroupAtomicPicturePlannerTest, APictureTokenWithTwoRecordsHasNoOrder) {
  testing::PaintedPage page;
  nimbel::common::Page model;
  SourceOutputOwnershipRecord record;
  record.token = 5;
  record.kind = SourceOutputKind::kPathGroupPicture;
  // Two records with one token leave no unique owner to read a box or an order from. The picture
  // must still come back as one blocked plan, with its blockers in alphabetical order, and not be
  // dropped.
  page.state.records = {record, record};
  SourceDrawingCompileInput input = page.input();
  input.page = &model;
  const SourceDrawingPathPlanResult plans = build_atomic_fallback_picture_groups(input);
  ASSERT_EQ(plans.size(), 1u);
  EXPECT_EQ(plans[0].blockers, (std::vector<std::string>{"atomic-picture-child-evidence-incomplete",
                                                         "atomic-picture-group-bbox-incomplete",
                                                         "atomic-picture-no-anchor-reduction",
                                                         "atomic-picture-output-bbox-invalid",
                                                         "atomic-picture-output-order-missing",
                                                         "atomic-picture-ownership-not-unique",
                                                         "atomic-picture-paint-order-not-strict"}));
}

}  // namespace
}  // namespace morvent::conversion::docx::source_drawing_group_atomic_picture_planner_cases
