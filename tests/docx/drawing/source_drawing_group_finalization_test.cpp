/*
 * Checks the last step before a drawing group may replace separate outputs. Finalising sorts the
 * children, sums up their sources, claims and counts, and compares them with the paint order of
 * the page and the partitions of the output records. A plan becomes ready when no blocker was
 * added. Two further checks look at the predicted anchors: one withdraws ready plans if the page
 * inventory is not exact, the other tests a range of heights in the front plane. The tests start
 * from a page that passes and then break one condition at a time.
 */
#include "docx/drawing/source_drawing_group_finalization.h"

#include <gtest/gtest.h>

#include "pdf/source/pdf_source_page_objects.h"

namespace morvent::conversion::docx::source_drawing_group_finalization {
namespace {

using base::PdfSourceObjectType;
using Kind = SourceDrawingChildKind;

constexpr std::uint64_t kGroupA = (1ull << 32) | 1;
constexpr std::uint64_t kGroupB = (1ull << 32) | 2;

// Compares whole blocker texts, so a text that merely contains the wanted one does not match.
bool has(const std::vector<std::string>& blockers, const std::string& text) {
  return std::find(blockers.begin(), blockers.end(), text) != blockers.end();
}

// A page whose objects 1 and 2 are paths painted at 10 and 20 and object 3 a text at 15;
// groups A and B each hold one shape of one geometry, drawn by path 1 and path 2.
struct Page {
  Page() {
    index.valid = true;
    for (std::uint32_t id = 1; id <= 3; ++id) {
      base::PdfSourceObjectRecord record;
      record.source_id = id;
      record.type = id == 3 ? PdfSourceObjectType::kText : PdfSourceObjectType::kPath;
      // The text at 15 falls between the paths at 10 and 20, so a group of both paths is blocked
      // until a test moves the text away.
      record.paint_order = id == 3 ? 15 : id * 10;
      index.records.push_back(record);
    }
    state.valid = true;
    state.page_number = 1;
    state.records = {path_group(kGroupA), path_group(kGroupB)};
  }
  static SourceOutputOwnershipRecord path_group(std::uint64_t token) {
    SourceOutputOwnershipRecord record;
    record.token = token;
    record.kind = SourceOutputKind::kDrawingPathGroup;
    record.exact = record.partition_exact = true;
    SourceOutputOwnershipRecord::PathShapePartition partition;
    // The partition ends at geometry 1 and so holds geometry 0 alone, which is just what the claim
    // made by vector_child covers.
    partition.geometry_end = 1;
    partition.resolved = true;
    record.shape_partitions = {partition};
    return record;
  }
  base::PdfSourcePageObjects index;
  SourcePageOutputOwnershipState state;
};

SourceDrawingChildPlan vector_child(std::string id, std::uint64_t token, std::uint32_t source, std::uint32_t order) {
  SourceDrawingChildPlan child;
  child.id = std::move(id);
  child.kind = Kind::kVector;
  child.source_ids = {source};
  child.paint_order_min = child.paint_order_max = order;
  child.source_bbox = {0, 0, 10, 10};
  child.output_tokens = {token};
  // The claim takes the whole of the output's one shape. A claim for more or less than the
  // partition would not be exact.
  child.geometry_claims = {{token, 0, 0, 1}};
  return child;
}

TEST(SourceDrawingGroupFinalizationTest, APlanWithoutChildrenHasNoReduction) {
  Page page;
  SourceDrawingGroupPlan plan;
  finalize_group(plan, page.index, page.state);
  // Without children there are no outputs to replace, so grouping can't lower the number of
  // top-level objects.
  EXPECT_EQ(plan.blockers, std::vector<std::string>{"no-top-level-object-reduction"});
  EXPECT_FALSE(plan.ready);
  EXPECT_EQ(plan.paint_order_min, base::kNoSourcePaintOrder) << "the empty range skips the interleaving walk";
}

TEST(SourceDrawingGroupFinalizationTest, TwoOutputsJoinUnlessATextIsPaintedBetween) {
  Page page;
  SourceDrawingGroupPlan plan;
  // The child painted at 20 is listed first on purpose, to show that finalising sorts.
  plan.children = {vector_child("b", kGroupB, 2, 20), vector_child("a", kGroupA, 1, 10)};
  finalize_group(plan, page.index, page.state);
  EXPECT_EQ(plan.blockers, std::vector<std::string>{"external-text-interleaving"});
  EXPECT_EQ(plan.children.front().id, "a") << "children sorted by paint order";
  EXPECT_EQ(plan.source_ids, (std::vector<std::uint32_t>{1, 2}));
  EXPECT_EQ(plan.output_shape_count, 2u);
  EXPECT_EQ(plan.output_slot_count, 2u);

  // Record 2 is the text. At 25 it is painted after both paths and no longer separates them.
  page.index.records[2].paint_order = 25;
  // A new plan is used so that the blocker found above is not carried over; the children alone are
  // reused.
  SourceDrawingGroupPlan clean;
  clean.children = plan.children;
  finalize_group(clean, page.index, page.state);
  EXPECT_TRUE(clean.ready) << ::testing::PrintToString(clean.blockers);
  // Totals have to be rebuilt on each run. If they were added to the old ones, the second run
  // would give 4 geometries in place of 2.
  finalize_group(clean, page.index, page.state);
  EXPECT_EQ(clean.claimed_geometry_count, 2u) << "finalising again does not count twice";
  EXPECT_EQ(clean.output_geometry_count, 2u);
}

TEST(SourceDrawingGroupFinalizationTest, ClaimsMustBeTheWholePartitionsOfTheirOutputs) {
  struct Case {
    const char* name;
    void (*spoil)(Page&, SourceDrawingGroupPlan&);
    const char* blocker;
  };
  // Each row breaks one link between claims and outputs: a geometry claimed twice, a claim that
  // names no output, an output whose ownership is not exact, and a partition that was not
  // resolved. In the last row a raster child claims the shape that vector child "a" already draws,
  // which would split one shape between two kinds of child.
  const Case cases[] = {
      {"claim duplicated in two children",
       [](Page&, SourceDrawingGroupPlan& p) { p.children.push_back(vector_child("c", kGroupA, 1, 10)); },
       "group-geometry-claim-not-exact"},
      {"claim of token 0", [](Page&, SourceDrawingGroupPlan& p) { p.children[0].geometry_claims[0].output_token = 0; },
       "group-geometry-claim-invalid"},
      {"output not exact", [](Page& page, SourceDrawingGroupPlan&) { page.state.records[0].exact = false; },
       "group-output-ownership-incomplete"},
      {"unresolved partition",
       [](Page& page, SourceDrawingGroupPlan&) { page.state.records[0].shape_partitions[0].resolved = false; },
       "group-output-partition-incomplete"},
      {"raster and vector share a shape",
       [](Page&, SourceDrawingGroupPlan& p) {
         SourceDrawingChildPlan raster = vector_child("r", kGroupA, 1, 10);
         raster.kind = Kind::kRaster;
         // This claim reaches past the partition, which ends at 1, so the row can raise other
         // blockers besides the split.
         raster.geometry_claims[0].geometry_end = 2;
         p.children.push_back(raster);
       },
       "group-output-shape-split"},
  };
  for (const Case& c : cases) {
    Page page;
    // With the text out of the way the unspoiled plan would be ready, as the test before shows, so
    // a failure here is due to the row's change.
    page.index.records[2].paint_order = 25;
    SourceDrawingGroupPlan plan;
    plan.children = {vector_child("a", kGroupA, 1, 10), vector_child("b", kGroupB, 2, 20)};
    c.spoil(page, plan);
    finalize_group(plan, page.index, page.state);
    // One broken claim may trigger several blockers, so the test looks for the expected one and
    // does not compare the full list.
    EXPECT_TRUE(has(plan.blockers, c.blocker)) << c.name << ": " << ::testing::PrintToString(plan.blockers);
    EXPECT_FALSE(plan.ready) << c.name;
  }
}

TEST(SourceDrawingGroupFinalizationTest, AnInexactAnchorInventoryClearsOnlyReadyPlans) {
  SourcePageOutputOwnershipState state;
  SourceDrawingPagePlan page_plan;
  page_plan.groups.resize(2);
  page_plan.groups[0].ready = true;
  page_plan.groups[1].blockers = {"z"};
  // The inventory of a default state is not complete. The ready plan loses its flag and gains a
  // blocker, while the plan that was already blocked keeps its list unchanged.
  require_exact_page_anchor_inventory(page_plan, state);
  EXPECT_FALSE(page_plan.groups[0].ready);
  EXPECT_EQ(page_plan.groups[0].blockers, std::vector<std::string>{"page-word-anchor-inventory-inexact"});
  EXPECT_EQ(page_plan.groups[1].blockers, std::vector<std::string>{"z"});

  // The flag is set again by hand because the call above cleared it. The check can take readiness
  // away but is not what grants it.
  page_plan.groups[0].ready = true;
  state.body_inventory.complete = true;
  require_exact_page_anchor_inventory(page_plan, state);
  EXPECT_TRUE(page_plan.groups[0].ready);

  // Placement and rectangle are filled in, but the identity flag is left unset. One such anchor
  // makes the whole inventory inexact even though it is marked complete.
  WordAnchorBarrierPredictionRecord anchor;
  anchor.barrier.layer.placement = SourceOutputPlacement::kBody;
  anchor.barrier.rect = SourceOutputRect{0, 0, 1, 1};
  state.predicted_anchor_barriers.push_back(anchor);
  require_exact_page_anchor_inventory(page_plan, state);
  EXPECT_FALSE(page_plan.groups[0].ready) << "an anchor that is not identity exact";
}

TEST(SourceDrawingGroupFinalizationTest, FrontPlaneInventoryCountsEachReplacedToken) {
  SourcePageOutputOwnershipState state;
  const FrontPlaneBlockerTexts texts{"inexact", "cross", "interleaving"};
  SourceDrawingGroupPlan plan;
  validate_front_plane_anchor_inventory(plan, state, {kGroupA}, 0, 10, texts);
  EXPECT_EQ(plan.blockers, std::vector<std::string>{"inexact"}) << "incomplete inventory";

  state.body_inventory.complete = true;
  auto anchor = [](std::uint64_t token, std::int32_t height) {
    WordAnchorBarrierPredictionRecord record;
    record.barrier.output_token = token;
    record.barrier.layer = known_word_layer_fact(SourceOutputPlacement::kBody, SourceOutputContainer::kPageDrawing,
                                                 WordZOrderScheme::kDrawingRelativeHeight,
                                                 WordLayerPlane::kInFrontOfText, height);
    record.barrier.rect = SourceOutputRect{0, 0, 1, 1};
    // Both flags are needed for the anchor to count as exact; the cases below are then decided by
    // token and height alone.
    record.identity_exact = record.geometry_exact = true;
    return record;
  };
  // A at 3 lies inside the range too, but it is the output being replaced and so does not
  // interleave. The anchor at 50 is outside. That leaves B at 5 as the cause.
  state.predicted_anchor_barriers = {anchor(kGroupA, 3), anchor(kGroupB, 5), anchor(99, 50)};
  plan.blockers.clear();
  validate_front_plane_anchor_inventory(plan, state, {kGroupA}, 0, 10, texts);
  EXPECT_EQ(plan.blockers, std::vector<std::string>{"interleaving"}) << "B lies inside [0, 10]";
  plan.blockers.clear();
  state.predicted_anchor_barriers.push_back(anchor(kGroupA, 3));
  // No anchor height (3, 5, 50 or the second 3) falls between 20 and 30, so interleaving is ruled
  // out and the double entry is the sole reason left. A replaced token has to be listed exactly
  // once.
  validate_front_plane_anchor_inventory(plan, state, {kGroupA}, 20, 30, texts);
  EXPECT_EQ(plan.blockers, std::vector<std::string>{"inexact"}) << "A listed twice";
}

}  // namespace
}  // namespace morvent::conversion::docx::source_drawing_group_finalization
