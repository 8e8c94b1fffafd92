#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "docx/drawing/word_layer_order.h"
#include "docx/evidence/source_output.h"
#include "docx/evidence/word_body_emission_contract.h"
#include "model/image_object.h"
#include "model/path_records.h"

// Which emitted Word output of a page owns which source objects, and the tokens that name
// those outputs: page number in the upper 32 bits, a per-page sequence from 1 in the lower.
namespace morvent::conversion::docx {

enum class SourceOutputKind : std::uint8_t {
  kDrawingPathGroup = 0,
  kPathVisual = 1,
  kImage = 2,
};

struct SourceOutputOwnershipRecord {
  std::uint64_t token = 0;
  SourceOutputKind kind = SourceOutputKind::kImage;
  std::vector<std::uint32_t> source_ids;  // page object index ids, in paint order
  int placement = 0;                      // ORed SourceOutputPlacement bits
};

// A replacement of outputs by a committed drawing group.
struct SourceOutputReplacementTransaction {
  std::string id;
  std::size_t drawing_groups_added = 0;
  std::size_t drawing_path_groups_replaced = 0;
  std::vector<std::uint64_t> replaced_tokens;
};

// How far the page's predicted Word anchors account for its outputs.
struct WordBodyEmissionInventory {
  std::size_t outputs = 0;  // outputs with a token the page owns
  std::size_t anchors = 0;  // predicted anchors with a token
  bool exact = false;
  std::vector<std::string> blockers;
};

struct SourcePageOutputOwnershipState {
  bool valid = false;
  int page_number = 0;
  std::uint32_t next_token = 1;
  std::vector<SourceOutputOwnershipRecord> records;
  std::vector<WordAnchorBarrierPredictionRecord> anchor_predictions;
  WordBodyEmissionInventory body_inventory;
  std::vector<SourceOutputReplacementTransaction> replacements;
};

// A valid state for the page with no outputs yet.
SourcePageOutputOwnershipState build_source_page_output_ownership_state(int page_number);

// Registers the image (its source ids) as an output: its token, 0 when the state is invalid or
// the page's sequence is spent.
std::uint64_t register_source_image_output(SourcePageOutputOwnershipState& state,
                                           const nimbel::common::ImageObject& image);

// Registers the group's paths as one output of `kind`; 0 as above.
std::uint64_t register_source_path_output(SourcePageOutputOwnershipState& state, SourceOutputKind kind,
                                          const nimbel::common::PathGroup& group);

// ORs a header or footer placement into the record of the token; nothing for an invalid state,
// placement 0 or token 0.
void record_source_output_placement(SourcePageOutputOwnershipState& state, std::uint64_t token,
                                    SourceOutputPlacement placement);

// How the predicted anchors account for the page's body outputs: exact when every output
// token the page owns in its body has exactly one anchored prediction and every predicted
// token is owned by the page.
WordBodyEmissionInventory make_predicted_word_body_inventory(
    const SourcePageOutputOwnershipState& state, const std::vector<WordAnchorBarrierPredictionRecord>& predictions);

// The body the page is expected to emit. No output manifest is built yet, so the contract
// names no output and carries a blocker: a replaced page that emits any tracked output fails
// it and is written again with its baseline drawings.
WordBodyEmissionContract make_expected_word_body_emission_contract(const SourcePageOutputOwnershipState& state);

}  // namespace morvent::conversion::docx
