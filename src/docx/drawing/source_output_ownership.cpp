/*
 * Keeps the per-page ledger of emitted outputs and checks predicted Word anchors against it.
 * Images and path groups are registered through one routine that issues a token and appends a
 * record; later placements and adoption checks find the record by that token. The inventory then
 * compares a manifest with the predictions by token and lists each mismatch as a blocker.
 */
#include "docx/drawing/source_output_ownership.h"

#include <algorithm>
#include <limits>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace morvent::conversion::docx {

namespace {

std::uint64_t register_output(SourcePageOutputOwnershipState& state, SourceOutputKind kind,
                              std::vector<std::uint32_t> source_ids) {
  // A refusal returns 0 and leaves the state untouched. Stopping at the maximum keeps the sequence
  // from wrapping round and repeating tokens.
  if (!state.valid || state.page_number < 1 || state.next_token == 0 ||
      state.next_token == std::numeric_limits<std::uint32_t>::max()) {
    return 0;
  }
  // Page 3 with sequence 1 gives 3 * 4294967296 + 1 = 12884901889.
  const std::uint64_t token =
      (static_cast<std::uint64_t>(static_cast<std::uint32_t>(state.page_number)) << 32) | state.next_token++;
  state.records.push_back({token, kind, std::move(source_ids), 0});
  return token;
}

}  // namespace

SourcePageOutputOwnershipState build_source_page_output_ownership_state(int page_number) {
  SourcePageOutputOwnershipState state;
  state.valid = true;
  state.page_number = page_number;
  return state;
}

std::uint64_t register_source_image_output(SourcePageOutputOwnershipState& state,
                                           const nimbel::common::ImageObject& image) {
  return register_output(state, SourceOutputKind::kImage, image.source_object_ids);
}

std::uint64_t register_source_path_output(SourcePageOutputOwnershipState& state, SourceOutputKind kind,
                                          const nimbel::common::PathGroup& group) {
  std::vector<std::uint32_t> ids;
  for (const auto& path : group.paths) {
    // Paths without a source id are left out, but the group is still registered, even with no ids
    // at all.
    if (path.source_object_id != 0) ids.push_back(path.source_object_id);
  }
  return register_output(state, kind, std::move(ids));
}

bool adopt_visual_image_for_path_group(const nimbel::common::ImageObject* image, const nimbel::common::PathGroup& group,
                                       const SourcePageOutputOwnershipState* state) {
  // The empty group is refused here because all_of below would hold for it.
  if (image == nullptr || group.paths.empty()) return false;
  const auto& sources = image->source_object_ids;
  const bool shown = std::all_of(group.paths.begin(), group.paths.end(), [&sources](const auto& path) {
    return path.source_object_id != 0 && std::find(sources.begin(), sources.end(), path.source_object_id) != sources.end();
  });
  // Without a state there is no ownership to check, so coverage of the sources alone decides.
  if (!shown || state == nullptr) return shown;
  return state->valid && std::any_of(state->records.begin(), state->records.end(), [image](const auto& record) {
           return record.token != 0 && record.token == image->source_output_token;
         });
}

void record_source_output_placement(SourcePageOutputOwnershipState& state, std::uint64_t token,
                                    SourceOutputPlacement placement) {
  if (!state.valid || token == 0 || placement == SourceOutputPlacement::kBody) return;
  for (auto& record : state.records) {
    if (record.token == token) record.placement |= static_cast<int>(placement);
  }
}

WordBodyEmissionInventory make_predicted_word_body_inventory(
    const SourceOutputManifestBuildResult& manifest, const std::vector<WordAnchorBarrierPredictionRecord>& predictions) {
  WordBodyEmissionInventory inventory;
  inventory.blockers = manifest.blockers;
  std::unordered_map<std::uint64_t, int> predicted;
  for (const auto& prediction : predictions) {
    if (prediction.token == 0) continue;
    ++inventory.anchors;
    // Anchors counts every prediction with a token, while this tally takes only the anchored ones
    // that the match below needs.
    if (prediction.anchored) ++predicted[prediction.token];
  }
  std::unordered_set<std::uint64_t> listed;
  for (const auto& record : manifest.records) {
    if (record.token == 0) continue;
    // Listed before the body filter, so a prediction for a header or footer output is not reported
    // as lacking an output.
    listed.insert(record.token);
    if (record.placement != 0 || !record.savable || !record.anchored) continue;
    ++inventory.outputs;
    const auto found = predicted.find(record.token);
    // A token with no anchored prediction and one with two both end here: the count must be
    // exactly 1.
    if (found == predicted.end() || found->second != 1) {
      inventory.blockers.push_back("output-without-one-anchor:" + std::to_string(record.token));
    }
  }
  for (const auto& prediction : predictions) {
    if (prediction.token != 0 && !listed.contains(prediction.token)) {
      inventory.blockers.push_back("anchor-without-output:" + std::to_string(prediction.token));
    }
  }
  // Manifest blockers were copied in at the start, so one of them is enough to make the inventory
  // inexact.
  inventory.exact = manifest.exact && inventory.blockers.empty();
  return inventory;
}

WordBodyEmissionContract make_expected_word_body_emission_contract(const SourcePageOutputOwnershipState& state) {
  WordBodyEmissionContract contract;
  contract.page_number = state.page_number;
  contract.blockers.push_back("word-body-order-unpredicted");
  contract.exact = false;
  return contract;
}

}  // namespace morvent::conversion::docx
