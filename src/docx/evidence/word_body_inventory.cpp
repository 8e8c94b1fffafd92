/*
 * Predicts what a page's Word body will hold and checks that prediction against the output
 * manifest. One function walks the body-flow columns and writes a barrier record for each table
 * that passes the acceptance test. The other reduces manifest records and anchor predictions to
 * two counts and two lists of token and kind, then compares them. Disagreements end up as named
 * blockers, and the inventory is complete only when that list is empty.
 */
#include "docx/evidence/word_body_inventory.h"

#include <algorithm>
#include <string>
#include <utility>

#include "docx/evidence/body_flow.h"
#include "docx/evidence/docx_table_acceptance.h"

namespace morvent::conversion::docx {

namespace {

using AnchorKey = std::pair<std::uint64_t, WordAnchorBarrierKind>;
using nimbel::common::PageObject;

// Kinds the manifest does not cover: shapes, text frames and VML shapes.
bool predicted_only(WordAnchorBarrierKind kind) {
  return kind == WordAnchorBarrierKind::kShape || kind == WordAnchorBarrierKind::kTextFrame ||
         kind == WordAnchorBarrierKind::kVerticalTextFrame || kind == WordAnchorBarrierKind::kVmlPathShape;
}

}  // namespace

std::vector<WordDocumentContentBarrierRecord> make_predicted_word_document_content_barriers(
    const nimbel::common::Page& page, std::int32_t page_number) {
  std::vector<WordDocumentContentBarrierRecord> barriers;
  for_each_body_flow_column(page, [&](std::size_t j, std::size_t l, const std::vector<PageObject>& objects) {
      for (std::size_t o = 0; o < objects.size(); ++o) {
        const nimbel::common::TableObject* table = objects[o].get_table();
        if (table == nullptr || table->rows < 1 || table->cols < 1 || !DocxTableAcceptance::accepts(*table)) continue;
        WordDocumentContentBarrierRecord record;
        record.page_number = page_number;
        record.kind = kTableContentBarrier;
        record.layer = known_word_layer_fact(SourceOutputPlacement::kBody, SourceOutputContainer::kDocumentContent,
                                             WordZOrderScheme::kNoComparableOrder, WordLayerPlane::kTextLayer, 0);
        // Table text has no height to compare with drawings, so the 0 passed above must not be
        // read as one.
        record.layer.relative_height_known = false;
        const auto& r = table->rect;
        record.rect = {r.left, r.top, r.right, r.bottom};
        // The index o counts every object of the column, so skipped ones still use up a number: a
        // table after two other objects gets o = 2.
        record.output_key = body_flow_key(j, l, o);
        record.identity_exact = true;
        record.geometry_exact = r.valid();
        barriers.push_back(std::move(record));
      }
  });
  return barriers;
}

WordBodyEmissionInventory make_predicted_word_body_inventory(
    const SourceOutputManifestBuildResult& manifest_result,
    const std::vector<WordAnchorBarrierPredictionRecord>& predictions) {
  WordBodyEmissionInventory inventory;
  inventory.blockers = manifest_result.blockers;
  std::vector<AnchorKey> expected;
  std::vector<AnchorKey> predicted;
  for (const SourceOutputManifestRecord& record : manifest_result.records) {
    if (record.placement != SourceOutputPlacement::kBody || record.anchor_form != kAnchoredDrawing || !record.anchored ||
        !record.emitted) {
      continue;
    }
    // A record with token 0 still counts here but can't be paired by token, so only the count
    // check covers it.
    ++inventory.expected_anchor_count;
    if (record.output_token != 0) expected.emplace_back(record.output_token, word_anchor_barrier_kind_of(record.kind));
  }
  for (const WordAnchorBarrierPredictionRecord& prediction : predictions) {
    const WordAnchorBarrierRecord& barrier = prediction.barrier;
    if (barrier.layer.placement != SourceOutputPlacement::kBody || !barrier.rect) continue;
    ++inventory.predicted_anchor_count;
    // These kinds add one to both sides, so they can't unbalance the counts: three manifest
    // anchors and one text frame give 4 against 4.
    if (predicted_only(barrier.kind)) ++inventory.expected_anchor_count;
    if (barrier.output_token != 0) predicted.emplace_back(barrier.output_token, barrier.kind);
  }
  if (inventory.expected_anchor_count != inventory.predicted_anchor_count) {
    inventory.blockers.emplace_back("body-anchor-count-mismatch");
  }
  std::sort(expected.begin(), expected.end());
  std::sort(predicted.begin(), predicted.end());
  // Sorting makes the comparison independent of order, yet duplicates still matter: a token
  // expected once and predicted twice fails.
  if (expected != predicted) inventory.blockers.emplace_back("body-anchor-token-mismatch");
  if (!manifest_result.complete) inventory.blockers.emplace_back("body-traversal-incomplete");
  normalize_blockers(inventory.blockers);
  inventory.complete = inventory.blockers.empty();
  return inventory;
}

}  // namespace morvent::conversion::docx
