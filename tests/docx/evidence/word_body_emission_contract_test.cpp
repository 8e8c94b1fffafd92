/*
 * Checks the contract that describes what the body of one page holds: its anchored objects and its
 * tables. One side is read from a finished document model by inspection, the other is derived from
 * the ownership state, and a match compares the two. Body plays the part of the maker, since
 * inspection needs tokens, containers and table rectangles that it asks for through callbacks. A
 * contract with blockers is incomplete, and the last test shows that such a contract does not even
 * match itself. Blocker lists are compared as vectors, so their order counts.
 */
#include "docx/evidence/word_body_emission_contract.h"

#include <gtest/gtest.h>

#include <map>

#include "docx/evidence/source_output_ownership.h"
#include "docx/model/document.h"
#include "docx/model/image.h"
#include "docx/model/table.h"
#include "docx/model/text_frame.h"

namespace morvent::conversion::docx::word_body_emission_contract_cases {
namespace {

using razizov::model::InlineNode;

// Both the pictures' own relative heights and the counter start from this value, so expected
// heights are written as offsets from it.
constexpr std::int32_t kBase = 0x0F000000;
// The high half equals 3, the page number inspect uses by default.
constexpr std::uint64_t kToken = (3ull << 32) | 1;

// A body the maker could have written, with the tokens, containers and table rectangles it
// recorded.
struct Body {
  razizov::model::Doc doc;
  // The maps are keyed by node address, so a node must stay where it is once recorded, even while
  // more inlines are appended to its paragraph.
  std::map<const InlineNode*, std::uint64_t> tokens;
  std::map<const InlineNode*, SourceOutputContainer> containers;
  std::map<const razizov::model::Table*, SourceOutputRect> tables;

  // With recorded false the picture keeps its token but has no container entry, which inspection
  // reports as an inexact anchor order.
  razizov::model::Image& picture(razizov::model::Paragraph& paragraph, bool recorded) {
    auto& image = paragraph.emplaceInline<razizov::model::Image>(std::vector<std::uint8_t>{1}, "png", 12700, 12700);
    image.placement = 1;
    image.hasPageOffset = true;
    // In EMU: 127000 / 12700 = 10 points, the left edge the first test expects.
    image.pageOffsetX = 127000;
    image.hasRelativeHeight = true;
    image.relativeHeight = kBase + 5;
    tokens[&image] = kToken;
    if (recorded) containers[&image] = SourceOutputContainer::kPageImage;
    return image;
  }

  WordBodyEmissionContract inspect(std::int32_t& counter, std::int32_t page = 3) const {
    // Takes all blocks of the document, so it must be called after the last one has been appended.
    return inspect(0, doc.blocks.size(), counter, page);
  }

  WordBodyEmissionContract inspect(std::size_t first, std::size_t last, std::int32_t& counter, std::int32_t page) const {
    return inspect_word_body_emission_contract(
        doc.blocks, first, last, page, counter,
        [this](const InlineNode& node) {
          const auto found = tokens.find(&node);
          // An unknown node gets token 0 rather than an empty optional, unlike the two callbacks
          // below.
          return found == tokens.end() ? std::uint64_t{0} : found->second;
        },
        [this](const InlineNode& node) -> std::optional<SourceOutputContainer> {
          const auto found = containers.find(&node);
          if (found == containers.end()) return std::nullopt;
          return found->second;
        },
        [this](const razizov::model::Table& table) -> std::optional<SourceOutputRect> {
          const auto found = tables.find(&table);
          // An empty result makes inspection add "document-content-rect-unresolved" for a body
          // table.
          if (found == tables.end()) return std::nullopt;
          return found->second;
        });
  }
};

TEST(WordBodyEmissionContractTest, InspectionFindsAnchorsAndBodyTables) {
  Body body;
  auto& paragraph = body.doc.appendParagraph();
  body.picture(paragraph, true);
  paragraph.appendTextFrame({0, 0, 12700, 12700}, false, "", "", false);
  auto& vertical = paragraph.appendTextFrame({0, 0, 12700, 12700}, false, "", "", false);
  vertical.vertical = true;
  auto& framed_table = paragraph.appendTextFrame({0, 0, 12700, 12700}, false, "", "", false);
  framed_table.appendTable(1, 1);
  body.tables[&body.doc.appendTable(1, 1)] = {1, 2, 3, 4};
  std::int32_t counter = kBase;
  const WordBodyEmissionContract emitted = body.inspect(counter);
  ASSERT_TRUE(emitted.complete) << ::testing::PrintToString(emitted.blockers);
  ASSERT_EQ(emitted.anchors.size(), 4u);
  EXPECT_EQ(emitted.anchors[0].output_token, kToken);
  EXPECT_EQ(emitted.anchors[0].rect->left, 10.0);
  EXPECT_EQ(emitted.anchors[1].layer.relative_height, kBase + 10240000);
  EXPECT_EQ(emitted.anchors[2].kind, WordAnchorBarrierKind::kVerticalTextFrame);
  // The vertical frame has a fixed height and leaves the counter alone, so the next frame is just
  // 1024 above the previous horizontal one.
  EXPECT_EQ(emitted.anchors[2].layer.relative_height, 251675648);
  EXPECT_EQ(emitted.anchors[3].layer.relative_height, kBase + 10240000 + 1024);
  // Two steps of 1024, for the plain frame and the one holding a table. The picture brings its own
  // relative height and takes none.
  EXPECT_EQ(counter, kBase + 2048);
  ASSERT_EQ(emitted.document_content_barriers.size(), 1u);  // the framed table is no body content
  EXPECT_EQ(emitted.document_content_barriers[0].rect.right, 3.0);
}

TEST(WordBodyEmissionContractTest, InspectionBlockers) {
  Body body;
  body.picture(body.doc.appendParagraph(), false);
  body.doc.appendTable(1, 1);
  std::int32_t counter = kBase;
  // One blocker comes from each block: the picture has no recorded container and the table no
  // recorded rectangle.
  EXPECT_EQ(body.inspect(counter).blockers,
            (std::vector<std::string>{"body-anchor-order-inexact", "document-content-rect-unresolved"}));
  // Pages count from 1, so page 0 is refused, and the blockers of the blocks themselves are not
  // reported.
  EXPECT_EQ(body.inspect(counter, 0).blockers, (std::vector<std::string>{"body-block-range-invalid"}));
  EXPECT_EQ(body.inspect(0, 5, counter, 3).blockers, (std::vector<std::string>{"body-block-range-invalid"}));
  // An empty range is complete, although both blocks of this document would add a blocker if they
  // were inside it.
  EXPECT_TRUE(body.inspect(1, 1, counter, 3).complete);
}

TEST(WordBodyEmissionContractTest, MatchingIgnoresOrderButNotOneEmu) {
  Body body;
  auto& paragraph = body.doc.appendParagraph();
  body.picture(paragraph, true);
  paragraph.appendTextFrame({0, 0, 12700, 12700}, false, "", "", false);
  std::int32_t counter = kBase;
  const WordBodyEmissionContract emitted = body.inspect(counter);
  WordBodyEmissionContract expected = emitted;
  // After the swap the picture is at index 1, which is why the edge is shifted on anchors[1]
  // below. Later cases start from a fresh copy, where it is at index 0 again.
  std::swap(expected.anchors[0], expected.anchors[1]);
  EXPECT_TRUE(word_body_emission_contract_matches(expected, emitted));
  // One EMU is 1/12700 point, so the left edge goes from 10 to about 10.00008, and that is already
  // a mismatch.
  expected.anchors[1].rect->left += 1.0 / 12700.0;
  EXPECT_FALSE(word_body_emission_contract_matches(expected, emitted)) << "one EMU";
  expected = emitted;
  expected.anchors[0].output_token = 0;
  EXPECT_FALSE(word_body_emission_contract_matches(expected, emitted)) << "token";
  expected = emitted;
  expected.page_number = 4;
  EXPECT_FALSE(word_body_emission_contract_matches(expected, emitted)) << "page";
}

TEST(WordBodyEmissionContractTest, TheExpectedContractCarriesTheEvidenceBlockers) {
  SourcePageOutputOwnershipState state;
  state.valid = true;
  state.page_number = 3;
  state.body_inventory.blockers = {"body-anchor-token-mismatch"};
  WordAnchorBarrierPredictionRecord anchor;
  anchor.barrier.layer = known_word_layer_fact(SourceOutputPlacement::kBody, SourceOutputContainer::kPageImage,
                                               WordZOrderScheme::kDrawingRelativeHeight,
                                               WordLayerPlane::kInFrontOfText, kBase);
  anchor.barrier.rect = SourceOutputRect{0, 0, 1, 1};
  // The anchor itself is exact, so the blockers expected below come from the inventory alone.
  anchor.identity_exact = anchor.geometry_exact = true;
  state.predicted_anchor_barriers = {anchor};
  const WordBodyEmissionContract blocked = make_expected_word_body_emission_contract(state);
  EXPECT_FALSE(blocked.complete);
  EXPECT_EQ(blocked.blockers,
            (std::vector<std::string>{"body-anchor-token-mismatch", "body-emission-inventory-incomplete"}));
  EXPECT_FALSE(word_body_emission_contract_matches(blocked, blocked));

  // Both counts are 1, in line with the single predicted anchor, and the inventory is complete
  // without blockers.
  state.body_inventory = {1, 1, true, {}};
  const WordBodyEmissionContract exact = make_expected_word_body_emission_contract(state);
  EXPECT_TRUE(exact.complete);
  EXPECT_EQ(exact.anchors.size(), 1u);
  state.predicted_anchor_barriers[0].reasons = {"duplicate-body-output-token"};
  state.predicted_anchor_barriers[0].identity_exact = false;
  // The prediction's own reason is passed on next to the general blocker for an inexact anchor.
  EXPECT_EQ(make_expected_word_body_emission_contract(state).blockers,
            (std::vector<std::string>{"body-anchor-emission-inexact", "duplicate-body-output-token"}));
}

}  // namespace
}  // namespace morvent::conversion::docx::word_body_emission_contract_cases
