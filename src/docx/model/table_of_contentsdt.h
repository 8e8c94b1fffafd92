#pragma once

#include <string>

#include "docx/model/menu_paragraph.h"
#include "docx/model/node.h"
#include "docx/model/paragraph.h"

namespace razizov::model {

// A content control marked as a table of contents, holding entries and plain paragraphs.
// Written at body level only.
class TableOfContentSDT final : public BlockNode {
 public:
  BlockKind kind() const override { return BlockKind::kTableOfContentSDT; }

  Paragraph& appendParagraph();
  Paragraph& appendParagraph(const std::string& text);
  MenuParagraph& appendMenuParagraph(std::string anchor);
  MenuParagraph& appendMenuParagraph(std::string anchor, std::string title, int pageNumber);
  // A leader of 0 keeps the entry's default.
  MenuParagraph& appendMenuParagraph(std::string anchor, std::string title,
                                     nimbel::common::CatalogueTabType leader, int pageNumber);

  BlockList blocks;

 private:
  template <typename Node, typename... Args>
  Node& emplace_block(Args&&... args);
};

}  // namespace razizov::model
