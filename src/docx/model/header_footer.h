#pragma once

#include <string>

#include "docx/model/node.h"
#include "docx/model/paragraph.h"

namespace razizov::model {

// Content of a header or a footer part; not a block.
class HeaderFooterContent {
 public:
  HeaderFooterContent();

  Paragraph& appendParagraph();
  Paragraph& appendParagraph(const std::string& text);

  // Written when the part has no paragraph of its own, merged into the first one otherwise:
  // exact line spacing of 1 twip, no space before or after.
  Paragraph templateParagraph;
  BlockList blocks;
  std::string rawXml;  // top-level nodes copied into the part ahead of the blocks
};

class Header final : public HeaderFooterContent {};
class Footer final : public HeaderFooterContent {};

}  // namespace razizov::model
