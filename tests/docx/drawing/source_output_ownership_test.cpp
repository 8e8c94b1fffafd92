#include "docx/drawing/source_output_ownership.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvent::conversion::docx {
namespace {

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
  EXPECT_EQ(register_source_image_output(state, image), kFirst);
  EXPECT_EQ(register_source_image_output(state, image), kSecond);
  record_source_output_placement(state, kSecond, SourceOutputPlacement::kFooter);
  return state;
}

TEST(SourceOutputOwnershipTest, PlacementsAreORedIntoTheTokensRecordOnly) {
  SourcePageOutputOwnershipState state = page_2_state();
  record_source_output_placement(state, kSecond, SourceOutputPlacement::kHeader);
  record_source_output_placement(state, (3ull << 32) | 1, SourceOutputPlacement::kHeader);
  record_source_output_placement(state, 0, SourceOutputPlacement::kHeader);
  record_source_output_placement(state, kFirst, SourceOutputPlacement::kBody);
  EXPECT_EQ(state.records[0].placement, 0);
  EXPECT_EQ(state.records[1].placement, 6);
}

TEST(SourceOutputOwnershipTest, TheInventoryIsExactWhenEveryBodyOutputHasOneAnchor) {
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
      {"anchor of an output the page does not own", {anchor(kFirst), anchor((3ull << 32) | 1)}, false},
  };
  for (const Case& c : cases) {
    const WordBodyEmissionInventory inventory = make_predicted_word_body_inventory(page_2_state(), c.predictions);
    EXPECT_EQ(inventory.exact, c.exact) << c.name;
    EXPECT_EQ(inventory.blockers.empty(), c.exact) << c.name;
    EXPECT_EQ(inventory.outputs, 1u) << c.name;
  }
  EXPECT_FALSE(make_predicted_word_body_inventory({}, {}).exact);
}

TEST(SourceOutputOwnershipTest, TheExpectedContractNamesThePageAndIsNotExactWithoutAManifest) {
  const WordBodyEmissionContract contract = make_expected_word_body_emission_contract(page_2_state());
  EXPECT_EQ(contract.page_number, 2);
  EXPECT_FALSE(contract.exact);
  EXPECT_FALSE(contract.blockers.empty());
  EXPECT_TRUE(contract.outputs.empty());
}

}  // namespace
}  // namespace morvent::conversion::docx
