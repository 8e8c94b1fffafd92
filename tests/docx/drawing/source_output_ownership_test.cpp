/*
 * Follows page outputs from registration to the check of the Word body. Registering an image gives
 * it a token in the page state, and placements are then recorded against that token. A manifest of
 * listed outputs is compared with the predicted anchors to decide whether the inventory is exact.
 * The same page state also decides whether an image may stand for a path group, and it supplies
 * the page number of the expected contract.
 */
#include "docx/drawing/source_output_ownership.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvent::conversion::docx {
namespace {

// A token holds the page number in its upper 32 bits and a counter starting at 1 in the lower 32.
// Token 0 is thus free to mean that there is no owner.
constexpr std::uint64_t kFirst = (2ull << 32) | 1;
constexpr std::uint64_t kSecond = (2ull << 32) | 2;

WordAnchorBarrierPredictionRecord anchor(std::uint64_t token, bool anchored = true) {
  WordAnchorBarrierPredictionRecord record;
  record.token = token;
  record.anchored = anchored;
  return record;
}

// Page 2 owns two outputs; the second is placed in the footer.
SourcePageOutputOwnershipState page_2_state() {
  SourcePageOutputOwnershipState state = build_source_page_output_ownership_state(2);
  nimbel::common::ImageObject image;
  // Tokens follow registration order, so the same image object registered twice yields two
  // separate outputs.
  EXPECT_EQ(register_source_image_output(state, image), kFirst);
  EXPECT_EQ(register_source_image_output(state, image), kSecond);
  record_source_output_placement(state, kSecond, SourceOutputPlacement::kFooter);
  return state;
}

// Placement is a set of bits: header is 2, footer is 4 and body adds none. The second output
// already has 4 from the helper, so adding the header gives 4 | 2 = 6.
TEST(SourceOutputOwnershipTest, PlacementsAreORedIntoTheTokensRecordOnly) {
  SourcePageOutputOwnershipState state = page_2_state();
  record_source_output_placement(state, kSecond, SourceOutputPlacement::kHeader);
  // A token of page 3 and token 0 match no record of this state, so neither call may change one.
  record_source_output_placement(state, (3ull << 32) | 1, SourceOutputPlacement::kHeader);
  record_source_output_placement(state, 0, SourceOutputPlacement::kHeader);
  record_source_output_placement(state, kFirst, SourceOutputPlacement::kBody);
  EXPECT_EQ(state.records[0].placement, 0);
  EXPECT_EQ(state.records[1].placement, 6);
}

SourceOutputManifestRecord listed(std::uint64_t token, int placement = 0, bool anchored = true) {
  SourceOutputManifestRecord record;
  record.token = token;
  record.placement = placement;
  record.anchored = anchored;
  record.savable = true;
  return record;
}

TEST(SourceOutputOwnershipTest, TheInventoryIsExactWhenEveryBodyOutputHasOneAnchor) {
  // Page 2's manifest: one body output, one footer output and one output without an owner.
  SourceOutputManifestBuildResult manifest;
  // Only the first record counts as a body output: the second has the footer bit 4 and the third
  // has token 0. This is why the inventory reports one output in every case below.
  manifest.records = {listed(kFirst), listed(kSecond, 4), listed(0)};
  manifest.exact = true;
  struct Case {
    const char* name;
    std::vector<WordAnchorBarrierPredictionRecord> predictions;
    bool exact;
  };
  const Case cases[] = {
      {"one anchor per body output; footer output left out", {anchor(kFirst), anchor(0)}, true},
      {"body output without anchor", {anchor(0)}, false},
      {"body output in line with the text", {anchor(kFirst, false)}, false},
      {"two anchors for one output", {anchor(kFirst), anchor(kFirst)}, false},
      {"anchor of an output the manifest does not list", {anchor(kFirst), anchor((3ull << 32) | 1)}, false},
  };
  // Blockers must be empty exactly when the inventory is exact, so each refusal leaves at least
  // one blocker behind.
  for (const Case& c : cases) {
    const WordBodyEmissionInventory inventory = make_predicted_word_body_inventory(manifest, c.predictions);
    EXPECT_EQ(inventory.exact, c.exact) << c.name;
    EXPECT_EQ(inventory.blockers.empty(), c.exact) << c.name;
    EXPECT_EQ(inventory.outputs, 1u) << c.name;
  }
  // An inexact manifest keeps its blockers in the inventory.
  manifest.exact = false;
  manifest.blockers = {"owned-output-not-emitted:1"};
  // The prediction matches the body output here, so only the manifest can make the result inexact.
  const WordBodyEmissionInventory inexact = make_predicted_word_body_inventory(manifest, {anchor(kFirst)});
  EXPECT_FALSE(inexact.exact);
  EXPECT_EQ(inexact.blockers, manifest.blockers);
  // Nothing listed and nothing predicted does not count as a match.
  EXPECT_FALSE(make_predicted_word_body_inventory({}, {}).exact);
}

// The group's source ids must be a non-empty subset of the image's ids 4, 7 and 9. The image may
// show more than the group: {4, 9} is adopted, {4, 5} is not.
TEST(SourceOutputOwnershipTest, AnImageStandsForAGroupOnlyWhenItShowsEveryPath) {
  SourcePageOutputOwnershipState state = page_2_state();
  nimbel::common::ImageObject image;
  image.source_object_ids = {4, 7, 9};
  image.source_output_token = kFirst;
  auto group_of = [](std::vector<std::uint32_t> ids) {
    nimbel::common::PathGroup group;
    for (std::uint32_t id : ids) group.paths.emplace_back().source_object_id = id;
    return group;
  };
  nimbel::common::ImageObject unowned = image;
  // The state has issued only counters 1 and 2 for page 2, so counter 9 belongs to no record.
  unowned.source_output_token = (2ull << 32) | 9;
  struct Case {
    const char* name;
    // The table keeps pointers to the images and the state, so those locals have to outlive it.
    const nimbel::common::ImageObject* image;
    nimbel::common::PathGroup group;
    const SourcePageOutputOwnershipState* state;
    bool adopted;
  };
  const Case cases[] = {
      {"sources of the image, owned output", &image, group_of({4, 9}), &state, true},
      {"sources of the image, no state", &image, group_of({7}), nullptr, true},
      {"no image", nullptr, group_of({4}), &state, false},
      {"a path the image does not show", &image, group_of({4, 5}), &state, false},
      {"a path without a source id", &image, group_of({4, 0}), &state, false},
      {"no paths", &image, group_of({}), &state, false},
      {"an image the state does not own", &unowned, group_of({4}), &state, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(adopt_visual_image_for_path_group(c.image, c.group, c.state), c.adopted) << c.name;
  }
}

TEST(SourceOutputOwnershipTest, TheExpectedContractNamesThePageAndIsNotExact) {
  const WordBodyEmissionContract contract = make_expected_word_body_emission_contract(page_2_state());
  EXPECT_EQ(contract.page_number, 2);
  // The expected contract lists no outputs even though the state owns two, so it must carry a
  // blocker and not pass as exact.
  EXPECT_FALSE(contract.exact);
  EXPECT_FALSE(contract.blockers.empty());
  EXPECT_TRUE(contract.outputs.empty());
}

}  // namespace
}  // namespace morvent::conversion::docx
