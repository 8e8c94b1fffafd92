/*
 * Builds the contents of a table of contents by appending blocks to one ordered list. Every append
 * goes through a single template that creates the node, hands it to the list and returns a
 * reference, so callers can go on filling the new block in place.
 */
#include "docx/model/table_of_contentsdt.h"

#include <memory>
#include <utility>

namespace razizov::model {

template <typename Node, typename... Args>
Node& TableOfContentSDT::emplace_block(Args&&... args) {
  auto node = std::make_unique<Node>(std::forward<Args>(args)...);
  // The reference is taken before the move, because the move leaves the pointer null.
  Node& ref = *node;
  blocks.push_back(std::move(node));
  return ref;
}

Paragraph& TableOfContentSDT::appendParagraph() { return emplace_block<Paragraph>(); }

Paragraph& TableOfContentSDT::appendParagraph(const std::string& text) {
  Paragraph& paragraph = appendParagraph();
  paragraph.appendText(text);
  return paragraph;
}

MenuParagraph& TableOfContentSDT::appendMenuParagraph(std::string anchor) {
  return emplace_block<MenuParagraph>(std::move(anchor), std::string(), 0);
}

MenuParagraph& TableOfContentSDT::appendMenuParagraph(std::string anchor, std::string title,
                                                      int pageNumber) {
  return emplace_block<MenuParagraph>(std::move(anchor), std::move(title), pageNumber);
}

MenuParagraph& TableOfContentSDT::appendMenuParagraph(std::string anchor, std::string title,
                                                      nimbel::common::CatalogueTabType leader,
                                                      int pageNumber) {
  MenuParagraph& entry = appendMenuParagraph(std::move(anchor), std::move(title), pageNumber);
  // The entry already has its own default leader, so kNone must not overwrite it.
  if (leader != nimbel::common::CatalogueTabType::kNone) entry.leader = leader;
  return entry;
}

}  // namespace razizov::model
