#include "docx/evidence/word_body_emission_contract.h"

#include <algorithm>

#include "docx/model/paragraph.h"
#include "docx/model/table.h"
#include "docx/model/text_frame.h"

namespace morvent::conversion::docx {

namespace {

constexpr int kTextFrameZStep = 1024;

struct ContractWalk {
  WordBodyEmissionContract& contract;
  int& z;
  const SourceOutputTokenLookup& token_of;
  const SourceOutputContainerLookup& container_of;
  const SourceOutputRectLookup& rect_of;

  void blocks(const razizov::model::BlockList& list, std::size_t first, std::size_t end) {
    for (std::size_t i = first; i < end; ++i) block(*list[i]);
  }

  void block(const razizov::model::BlockNode& node) {
    if (node.kind() == razizov::model::BlockKind::kParagraph) {
      for (const auto& child : static_cast<const razizov::model::Paragraph&>(node).inlines) {
        inline_node(*child);
      }
    } else if (node.kind() == razizov::model::BlockKind::kTable) {
      if (auto rect = rect_of(static_cast<const razizov::model::Table&>(node))) {
        contract.tables.push_back(*rect);
      }
    }
  }

  void inline_node(const razizov::model::InlineNode& node) {
    if (node.kind() == razizov::model::InlineKind::kTextFrame) {
      const auto& frame = static_cast<const razizov::model::TextFrame&>(node);
      if (!frame.zOrder) z += kTextFrameZStep;
      blocks(frame.blocks, 0, frame.blocks.size());
      return;
    }
    const std::uint64_t token = token_of(node);
    const auto container = container_of(node);
    if (token != 0 && container) contract.outputs.push_back({token, *container});
  }
};

bool same_rect(const SourceOutputRect& a, const SourceOutputRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

WordBodyEmissionContract inspect_word_body_emission_contract(
    const razizov::model::BlockList& blocks, std::size_t first, std::size_t end, int page_number,
    int& z, const SourceOutputTokenLookup& token_of, const SourceOutputContainerLookup& container_of,
    const SourceOutputRectLookup& rect_of) {
  WordBodyEmissionContract contract;
  contract.page_number = page_number;
  contract.exact = page_number > 0;
  ContractWalk walk{contract, z, token_of, container_of, rect_of};
  walk.blocks(blocks, first, std::min(end, blocks.size()));
  return contract;
}

bool word_body_emission_contract_matches(const WordBodyEmissionContract& expected,
                                         const WordBodyEmissionContract& emitted) {
  return expected.page_number == emitted.page_number && expected.outputs == emitted.outputs &&
         std::equal(expected.tables.begin(), expected.tables.end(), emitted.tables.begin(),
                    emitted.tables.end(), same_rect);
}

}  // namespace morvent::conversion::docx
