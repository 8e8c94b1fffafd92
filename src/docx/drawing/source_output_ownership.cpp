#include "docx/drawing/source_output_ownership.h"

#include <limits>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace morvent::conversion::docx {

namespace {

std::uint64_t register_output(SourcePageOutputOwnershipState& state, SourceOutputKind kind,
                              std::vector<std::uint32_t> source_ids) {
  if (!state.valid || state.page_number < 1 || state.next_token == 0 ||
      state.next_token == std::numeric_limits<std::uint32_t>::max()) {
    return 0;
  }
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
    if (path.source_object_id != 0) ids.push_back(path.source_object_id);
  }
  return register_output(state, kind, std::move(ids));
}

void record_source_output_placement(SourcePageOutputOwnershipState& state, std::uint64_t token,
                                    SourceOutputPlacement placement) {
  if (!state.valid || token == 0 || placement == SourceOutputPlacement::kBody) return;
  for (auto& record : state.records) {
    if (record.token == token) record.placement |= static_cast<int>(placement);
  }
}

WordBodyEmissionInventory make_predicted_word_body_inventory(
    const SourcePageOutputOwnershipState& state, const std::vector<WordAnchorBarrierPredictionRecord>& predictions) {
  WordBodyEmissionInventory inventory;
  std::unordered_map<std::uint64_t, int> predicted;
  for (const auto& prediction : predictions) {
    if (prediction.token == 0) continue;
    ++inventory.anchors;
    if (prediction.anchored) ++predicted[prediction.token];
  }
  std::unordered_set<std::uint64_t> owned;
  for (const auto& record : state.records) {
    if (record.placement != 0) continue;
    owned.insert(record.token);
    ++inventory.outputs;
    const auto found = predicted.find(record.token);
    if (found == predicted.end() || found->second != 1) {
      inventory.blockers.push_back("output-without-one-anchor:" + std::to_string(record.token));
    }
  }
  for (const auto& prediction : predictions) {
    if (prediction.token != 0 && !owned.contains(prediction.token)) {
      inventory.blockers.push_back("anchor-without-output:" + std::to_string(prediction.token));
    }
  }
  inventory.exact = state.valid && inventory.blockers.empty();
  return inventory;
}

WordBodyEmissionContract make_expected_word_body_emission_contract(const SourcePageOutputOwnershipState& state) {
  WordBodyEmissionContract contract;
  contract.page_number = state.page_number;
  contract.blockers.push_back("source-output-manifest-unbuilt");
  contract.exact = false;
  return contract;
}

}  // namespace morvent::conversion::docx
