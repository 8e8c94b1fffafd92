#include <memory>
#include <utility>

#include "docx/model/document.h"
#include "docx/model/menu_paragraph.h"
#include "docx/model/table_of_contentsdt.h"
#include "docx/model/text_frame.h"

namespace razizov::model {

namespace {

template <typename Node, typename... Args>
Node& append_block(BlockList& blocks, Args&&... args) {
  auto node = std::make_unique<Node>(std::forward<Args>(args)...);
  Node& ref = *node;
  blocks.push_back(std::move(node));
  return ref;
}

}  // namespace

TableOfContentSDT& Doc::appendTableOfContentSDT() { return append_block<TableOfContentSDT>(blocks); }

MenuParagraph& Doc::appendMenuParagraph(std::string anchor) {
  return append_block<MenuParagraph>(blocks, std::move(anchor));
}

// Numbering ids are document-wide, so a list in a text frame registers in the same sequence.
void Doc::appendCustomNumberingInTextFrame(nimbel::common::ListNumberingStyle& style, TextFrame& /*frame*/) {
  numbering.appendCustomNumbering(style);
}

}  // namespace razizov::model
