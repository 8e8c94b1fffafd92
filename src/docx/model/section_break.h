#pragma once

#include <utility>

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

  SectionPageSetup pageSetup;
};

}  // namespace razizov::model
