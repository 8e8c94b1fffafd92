/*
 * Checks the predicted inventory of a page body: which tables act as document content barriers,
 * and whether the anchor predictions account for the outputs in the manifest. Builders make page
 * objects for the first part, and manifest records and predictions for the second. The inventory
 * compares counts, tokens and kinds, and is complete just when it has no blockers.
 */
#include "docx/evidence/word_body_inventory.h"

#include <gtest/gtest.h>

#include <memory>

namespace morvent::conversion::docx::word_body_inventory {
namespace {

using nimbel::common::ObjectType;
using nimbel::common::PageObject;

constexpr std::uint64_t kA = (1ull << 32) | 1;
// Differs from kA in the low half only. kB + 1 serves as a third token, for the picture that is
// not emitted.
constexpr std::uint64_t kB = (1ull << 32) | 2;

PageObject table_object(int rows, int cols, nimbel::common::Rect rect) {
  auto table = std::make_unique<nimbel::common::TableObject>();
  table->rows = rows;
  table->cols = cols;
  table->rect = rect;
  PageObject object(ObjectType::kStandardTable, rect, 1.0f, 0);
  object.payload = std::move(table);
  return object;
}

PageObject paragraph() {
  PageObject object(ObjectType::kParagraph, {0, 0, 10, 10}, 1.0f, 0);
  object.payload = std::make_unique<nimbel::common::TextObject>();
  return object;
}

SourceOutputManifestRecord picture(std::uint64_t token, bool emitted = true) {
  SourceOutputManifestRecord record;
  record.output_token = token;
  record.kind = SourceOutputKind::kRasterImage;
  record.anchored = true;
  record.emitted = emitted;
  return record;
}

// Token 0 is used for the text box, which has no record in the manifest.
WordAnchorBarrierPredictionRecord anchor(std::uint64_t token, WordAnchorBarrierKind kind) {
  WordAnchorBarrierPredictionRecord prediction;
  prediction.barrier.output_token = token;
  prediction.barrier.kind = kind;
  prediction.barrier.layer.placement = SourceOutputPlacement::kBody;
  prediction.barrier.rect = SourceOutputRect{0, 0, 10, 10};
  return prediction;
}

TEST(WordBodyInventoryTest, BodyTablesAreDocumentContentBarriers) {
  nimbel::common::Page page;
  page.sections.emplace_back();
  page.sections[0].columns.emplace_back();
  auto& objects = page.sections[0].columns[0].objects;
  objects.push_back(paragraph());
  objects.push_back(table_object(2, 2, {10, 10, 100, 50}));
  // The left edge of -3 lies off the page: the table is still a barrier, but its geometry is not
  // exact.
  objects.push_back(table_object(1, 3, {-3, 60, 100, 90}));
  // With no columns this table yields no barrier, which leaves two barriers for four objects.
  objects.push_back(table_object(2, 0, {10, 100, 100, 150}));
  const auto barriers = make_predicted_word_document_content_barriers(page, 4);
  ASSERT_EQ(barriers.size(), 2u);
  // The key keeps the position in the column: the paragraph is object 0, so the first table is
  // object 1.
  EXPECT_EQ(barriers[0].output_key, "section-0/column-0/object-1");
  EXPECT_EQ(barriers[1].output_key, "section-0/column-0/object-2");
  EXPECT_TRUE(barriers[0].geometry_exact);
  EXPECT_FALSE(barriers[1].geometry_exact);
  EXPECT_EQ(barriers[0].layer.container, SourceOutputContainer::kDocumentContent);
  // A table in the text layer has no relative height, so it cannot be ordered against anchored
  // objects by number.
  EXPECT_EQ(barriers[0].layer.z_order_scheme, WordZOrderScheme::kNoComparableOrder);
  EXPECT_EQ(barriers[0].layer.plane, WordLayerPlane::kTextLayer);
  EXPECT_FALSE(barriers[0].layer.relative_height_known);
  EXPECT_EQ(barriers[0].page_number, 4);
}

TEST(WordBodyInventoryTest, PredictionsMustAccountForEveryAnchoredOutput) {
  SourceOutputManifestBuildResult manifest;
  manifest.complete = true;
  // The third picture is not emitted. The exact case has no prediction for it and still no
  // blocker, so it is not demanded.
  manifest.records = {picture(kA), picture(kB), picture(kB + 1, false)};
  const auto text_box = anchor(0, WordAnchorBarrierKind::kTextFrame);
  struct Case {
    const char* name;
    std::vector<WordAnchorBarrierPredictionRecord> predictions;
    std::vector<std::string> blockers;
  };
  const Case cases[] = {
      {"exact", {anchor(kA, WordAnchorBarrierKind::kImage), anchor(kB, WordAnchorBarrierKind::kImage), text_box}, {}},
      {"token twice",
       {anchor(kA, WordAnchorBarrierKind::kImage), anchor(kA, WordAnchorBarrierKind::kImage), text_box},
       {"body-anchor-token-mismatch"}},
      {"kind differs",
       {anchor(kA, WordAnchorBarrierKind::kImage), anchor(kB, WordAnchorBarrierKind::kDrawingGroup), text_box},
       {"body-anchor-token-mismatch"}},
      {"one missing",
       {anchor(kA, WordAnchorBarrierKind::kImage), text_box},
       {"body-anchor-count-mismatch", "body-anchor-token-mismatch"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const WordBodyEmissionInventory inventory = make_predicted_word_body_inventory(manifest, c.predictions);
    EXPECT_EQ(inventory.blockers, c.blockers);
    EXPECT_EQ(inventory.complete, c.blockers.empty());
  }
  const WordBodyEmissionInventory exact = make_predicted_word_body_inventory(manifest, cases[0].predictions);
  // Two emitted pictures and the text box make three.
  EXPECT_EQ(exact.expected_anchor_count, 3u);
  EXPECT_EQ(exact.predicted_anchor_count, 3u);

  manifest.complete = false;
  manifest.blockers = {"body-page-object-unsupported"};
  // The predictions are the exact ones, so both blockers stem from the manifest: its own is passed
  // on and the general one for an incomplete traversal is added.
  EXPECT_EQ(make_predicted_word_body_inventory(manifest, cases[0].predictions).blockers,
            (std::vector<std::string>{"body-page-object-unsupported", "body-traversal-incomplete"}));
}

}  // namespace
}  // namespace morvent::conversion::docx::word_body_inventory
