#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "docx/evidence/source_output.h"
#include "docx/model/node.h"

namespace razizov::model {
class Table;
}  // namespace razizov::model

namespace morvent::conversion::docx {

// One emitted output of a page body: its token and the container it stands in.
struct WordBodyEmittedOutput {
  std::uint64_t token = 0;
  SourceOutputContainer container = SourceOutputContainer::kPageFloating;

  bool operator==(const WordBodyEmittedOutput&) const = default;
};

// What one page's body holds of the page's outputs, in body order: the token-bearing inline
// nodes and the source rectangles of its tables.
struct WordBodyEmissionContract {
  int page_number = 0;
  std::vector<WordBodyEmittedOutput> outputs;
  std::vector<SourceOutputRect> tables;
  bool exact = false;
  std::vector<std::string> blockers;
};

using SourceOutputTokenLookup = std::function<std::uint64_t(const razizov::model::InlineNode&)>;
using SourceOutputContainerLookup =
    std::function<std::optional<SourceOutputContainer>(const razizov::model::InlineNode&)>;
using SourceOutputRectLookup =
    std::function<std::optional<SourceOutputRect>(const razizov::model::Table&)>;

// The contract the blocks [first, end) actually emit for the page. Inline nodes of
// paragraphs and of the text frames in them count when they carry a token and a container;
// tables count when they carry a source rectangle. Every text frame without its own
// relativeHeight advances the overlay z counter by 1024.
WordBodyEmissionContract inspect_word_body_emission_contract(
    const razizov::model::BlockList& blocks, std::size_t first, std::size_t end, int page_number,
    int& z, const SourceOutputTokenLookup& token_of, const SourceOutputContainerLookup& container_of,
    const SourceOutputRectLookup& rect_of);

// True when the emitted contract holds the expected page's outputs and tables, in order.
bool word_body_emission_contract_matches(const WordBodyEmissionContract& expected,
                                         const WordBodyEmissionContract& emitted);

}  // namespace morvent::conversion::docx
