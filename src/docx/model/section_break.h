#pragma once

#include <utility>
#include <vector>

#include "docx/model/node.h"
#include "docx/model/section_page_setup.h"

namespace razizov::model {

// Ends the section holding the blocks before it; the blocks after the last break form the
// final section, whose properties come from the document.
class SectionBreak final : public BlockNode {
 public:
  SectionBreak() = default;
  explicit SectionBreak(SectionPageSetup setup) : pageSetup(std::move(setup)) {}
  BlockKind kind() const override { return BlockKind::kSectionBreak; }

  // Explicit columns of these widths, each but the last followed by its gap (twips); fewer
  // than two widths leave the section without column settings.
  void setPageColumnsCustomTwips(const std::vector<int>& widths, const std::vector<int>& gaps);

  SectionPageSetup pageSetup;
};

}  // namespace razizov::model
