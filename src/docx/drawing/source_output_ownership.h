#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "docx/drawing/word_layer_order.h"
#include "docx/evidence/source_output.h"
#include "docx/evidence/word_body_emission_contract.h"
#include "docx/model/rect_emu.h"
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

// One output the page will emit, as the document maker will write it.
struct SourceOutputManifestRecord {
  std::uint64_t token = 0;  // 0: the output has no source owner
  int index = 0;            // position in the page's manifest
  SourceOutputKind kind = SourceOutputKind::kImage;
  SourceOutputContainer container = SourceOutputContainer::kPageFloating;
  int placement = 0;  // ORed SourceOutputPlacement bits of the token's record
  bool anchored = false;
  razizov::model::RectEmu rect;
  std::int32_t relative_height = 0;
  bool behind_text = false;
  bool inline_output = false;
  bool savable = false;  // has something to write
};

struct SourceOutputManifestBuildResult {
  std::vector<SourceOutputManifestRecord> records;
  bool exact = false;  // every body output the page owns is in the manifest once, and nothing else is
  std::vector<std::string> blockers;
};

// A table the page body will hold, by its source rectangle in points.
struct WordDocumentContentBarrierRecord {
  int page_number = 0;
  SourceOutputRect rect;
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
  std::vector<SourceOutputManifestRecord> manifest;
  std::vector<WordAnchorBarrierPredictionRecord> anchor_predictions;
  std::vector<WordDocumentContentBarrierRecord> content_barriers;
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

// Lets the image stand for the group: true when every path of the group has a source id and
// all of them are sources of the image, and, with a state, the image is an output the state
// owns. False for a null image.
bool adopt_visual_image_for_path_group(const nimbel::common::ImageObject* image, const nimbel::common::PathGroup& group,
                                       const SourcePageOutputOwnershipState* state);

// ORs a header or footer placement into the record of the token; nothing for an invalid state,
// placement 0 or token 0.
void record_source_output_placement(SourcePageOutputOwnershipState& state, std::uint64_t token,
                                    SourceOutputPlacement placement);

// How the predicted anchors account for the page's body outputs: exact when the manifest is
// exact, every savable anchored body output with a token has exactly one anchored prediction
// and every predicted token is in the manifest.
WordBodyEmissionInventory make_predicted_word_body_inventory(
    const SourceOutputManifestBuildResult& manifest, const std::vector<WordAnchorBarrierPredictionRecord>& predictions);

// The body the page is expected to emit. The manifest does not fix the body order of the
// outputs, so the contract names no output and carries a blocker: a replaced page that emits
// any tracked output fails it and is written again with its baseline drawings.
WordBodyEmissionContract make_expected_word_body_emission_contract(const SourcePageOutputOwnershipState& state);

}  // namespace morvent::conversion::docx
