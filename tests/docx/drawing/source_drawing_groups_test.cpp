#include "docx/drawing/source_drawing_groups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvent::conversion::docx {
namespace {

using razizov::model::DrawingGroupProperties;
using razizov::model::DrawingPathGroupProperties;

constexpr std::uint64_t kOwned = (3ull << 32) | 1;
constexpr std::uint64_t kOtherPage = (4ull << 32) | 1;

DrawingPathGroupProperties group_at(std::int64_t left) {
  DrawingPathGroupProperties group;
  group.frame = {left, 0, left + 12700, 12700};
  return group;
}

// The outputs of page 3: one drawing path group, owned by the page, with its predicted anchor.
struct PageOutputs {
  PageOutputs() {
    ownership.valid = true;
    ownership.page_number = 3;
    SourceOutputOwnershipRecord record;
    record.token = kOwned;
    record.kind = SourceOutputKind::kDrawingPathGroup;
    ownership.records.push_back(record);
    WordAnchorBarrierPredictionRecord anchor;
    anchor.barrier.output_token = kOwned;
    anchor.barrier.layer.placement = SourceOutputPlacement::kBody;
    anchor.barrier.rect = SourceOutputRect{0, 0, 1, 1};
    anchor.identity_exact = anchor.geometry_exact = true;
    ownership.predicted_anchor_barriers.push_back(anchor);
  }
  SourcePageOutputState state() {
    return {path_groups, path_group_tokens, drawing_groups, drawing_group_tokens, ownership};
  }
  std::vector<DrawingPathGroupProperties> path_groups{group_at(0)};
  std::vector<std::uint64_t> path_group_tokens{kOwned};
  std::vector<DrawingGroupProperties> drawing_groups;
  std::vector<std::uint64_t> drawing_group_tokens;
  SourcePageOutputOwnershipState ownership;
};

// Replaces the page's group by another and adds one drawing group in place of the old token.
SourceDrawingOutputPatch replacing_patch() {
  SourceDrawingOutputPatch patch;
  patch.ready = true;
  patch.page = 3;
  patch.drawing_path_group_replacements = {group_at(100)};
  patch.drawing_path_group_replacement_tokens = {(3ull << 32) | 2};
  patch.drawing_groups.emplace_back();
  patch.drawing_group_tokens = {(3ull << 32) | 3};
  patch.replaced_tokens = {kOwned};
  return patch;
}

TEST(SourceDrawingGroupsTest, APatchCommitsWholeOrNotAtAll) {
  struct Case {
    const char* name;
    void (*spoil)(SourceDrawingOutputPatch&);
    bool committed;
  };
  const Case cases[] = {
      {"fitting patch", [](SourceDrawingOutputPatch&) {}, true},
      {"not ready", [](SourceDrawingOutputPatch& p) { p.ready = false; }, false},
      {"another page", [](SourceDrawingOutputPatch& p) { p.page = 4; }, false},
      {"replaces a token of another page", [](SourceDrawingOutputPatch& p) { p.replaced_tokens = {kOtherPage}; },
       false},
      {"replaces token 0", [](SourceDrawingOutputPatch& p) { p.replaced_tokens = {0}; }, false},
      {"drawing group without token", [](SourceDrawingOutputPatch& p) { p.drawing_group_tokens.clear(); }, false},
      {"replacement without token",
       [](SourceDrawingOutputPatch& p) { p.drawing_path_group_replacement_tokens.clear(); }, false},
      {"replaced output without a predicted anchor",
       [](SourceDrawingOutputPatch& p) { p.replaced_tokens = {kOwned, kOwned + 1}; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PageOutputs page;
    SourceOutputOwnershipRecord second;
    second.token = kOwned + 1;
    page.ownership.records.push_back(second);
    SourcePageOutputState state = page.state();
    SourceDrawingOutputPatch patch = replacing_patch();
    c.spoil(patch);
    EXPECT_EQ(commit_source_drawing_group_patch(std::move(patch), state), c.committed);
    const std::int64_t left = page.path_groups.at(0).frame.left;
    if (!c.committed) {
      EXPECT_EQ(left, 0);
      EXPECT_EQ(page.path_group_tokens, std::vector<std::uint64_t>{kOwned});
      EXPECT_TRUE(page.drawing_groups.empty());
      EXPECT_TRUE(page.ownership.replacement_transactions.empty());
      continue;
    }
    EXPECT_EQ(left, 100);
    EXPECT_EQ(page.path_group_tokens, std::vector<std::uint64_t>{(3ull << 32) | 2});
    EXPECT_EQ(page.drawing_group_tokens, std::vector<std::uint64_t>{(3ull << 32) | 3});
    ASSERT_EQ(page.ownership.replacement_transactions.size(), 1u);
    const SourceOutputReplacementTransaction& transaction = page.ownership.replacement_transactions[0];
    EXPECT_EQ(transaction.replaced_tokens, std::vector<std::uint64_t>{kOwned});
    EXPECT_EQ(transaction.new_token, (3ull << 32) | 3);
    EXPECT_EQ(transaction.name, "page-3/replacement-1");
    // The replaced output's anchor gave way to the replacement's.
    ASSERT_EQ(page.ownership.predicted_anchor_barriers.size(), 1u);
    EXPECT_EQ(page.ownership.predicted_anchor_barriers[0].barrier.output_token, (3ull << 32) | 3);
  }
}

TEST(SourceDrawingGroupsTest, APatchWithoutReplacementsKeepsThePathGroups) {
  PageOutputs page;
  SourcePageOutputState state = page.state();
  SourceDrawingOutputPatch patch = replacing_patch();
  patch.drawing_path_group_replacements.clear();
  patch.drawing_path_group_replacement_tokens.clear();
  ASSERT_TRUE(commit_source_drawing_group_patch(std::move(patch), state));
  EXPECT_EQ(page.path_groups.at(0).frame.left, 0);
  EXPECT_EQ(page.drawing_groups.size(), 1u);
}

TEST(SourceDrawingGroupsTest, APlanQualifiesForPageOutput) {
  using Kind = SourceDrawingChildKind;
  struct Case {
    const char* name;
    bool ready, vector, picture;
    std::vector<std::pair<Kind, bool>> children;  // kind, compound merged
    bool qualifies;
  };
  const Case cases[] = {
      {"vector group", true, true, false, {}, true},
      {"atomic picture", true, false, true, {}, true},
      {"not ready", false, true, true, {}, false},
      {"nothing planned", true, false, false, {{Kind::kVector, false}}, false},
      {"picture child", true, false, false, {{Kind::kPicture, false}}, true},
      {"atomic picture child", true, false, false, {{Kind::kAtomicPicture, false}}, true},
      {"merged compound vector", true, false, false, {{Kind::kVector, true}}, true},
      {"raster child", true, true, false, {{Kind::kPicture, false}, {Kind::kRaster, false}}, false},
  };
  for (const Case& c : cases) {
    SourceDrawingGroupPlan plan;
    plan.ready = c.ready;
    plan.vector_group_candidate = plan.vector_group_ready = c.vector;
    plan.atomic_picture_candidate = plan.atomic_picture_ready = c.picture;
    for (const auto& [kind, merged] : c.children) {
      SourceDrawingChildPlan child;
      child.kind = kind;
      child.compound_merged = merged;
      plan.children.push_back(child);
    }
    EXPECT_EQ(source_drawing_plan_qualifies(plan), c.qualifies) << c.name;
  }
}

}  // namespace
}  // namespace morvent::conversion::docx
