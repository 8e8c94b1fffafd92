#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "docx/evidence/output_evidence_records.h"
#include "docx/model/node.h"

namespace razizov::model {
class Table;
}  // namespace razizov::model

// Which anchors and which body tables a page's Word body must contain: the contract expected
// from the page's evidence, the contract the emitted blocks hold, and their comparison.
namespace morvent::conversion::docx {

struct SourcePageOutputOwnershipState;

struct WordBodyEmissionContract {
  std::int32_t page_number = 0;
  std::vector<WordAnchorBarrierRecord> anchors;
  std::vector<WordDocumentContentBarrierRecord> document_content_barriers;
  bool complete = false;
  std::vector<std::string> blockers;
};

using SourceOutputTokenLookup = std::function<std::uint64_t(const razizov::model::InlineNode&)>;
using SourceOutputContainerLookup =
    std::function<std::optional<SourceOutputContainer>(const razizov::model::InlineNode&)>;
using SourceOutputRectLookup = std::function<std::optional<SourceOutputRect>(const razizov::model::Table&)>;

// The contract of the state's predictions and body tables, after every replacement.
WordBodyEmissionContract make_expected_word_body_emission_contract(const SourcePageOutputOwnershipState& state);

// The contract the blocks [first, last) emit. `text_frame_z_counter` advances as the prediction
// advanced it, so unpinned text frames get the same heights on both sides.
WordBodyEmissionContract inspect_word_body_emission_contract(const razizov::model::BlockList& blocks, std::size_t first,
                                                             std::size_t last, std::int32_t page_number,
                                                             std::int32_t& text_frame_z_counter,
                                                             const SourceOutputTokenLookup& token_of,
                                                             const SourceOutputContainerLookup& container_of,
                                                             const SourceOutputRectLookup& table_rect_of);

// Both complete, the same page, and the same anchors and tables in any order (rectangles
// compared in whole EMU).
bool word_body_emission_contract_matches(const WordBodyEmissionContract& expected,
                                         const WordBodyEmissionContract& emitted);

}  // namespace morvent::conversion::docx
