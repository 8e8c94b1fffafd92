/*
 * Appends paragraphs to a cell's block list, which owns them and keeps their order.
 */
#include "docx/model/table_cell.h"

#include <memory>

#include "docx/model/paragraph.h"

namespace razizov::model {

Paragraph& TableCell::appendParagraph() {
  auto paragraph = std::make_unique<Paragraph>();
  // Taken before the move, which leaves `paragraph` null.
  Paragraph& ref = *paragraph;
  blocks.push_back(std::move(paragraph));
  return ref;
}

Paragraph& TableCell::appendParagraph(const std::string& text) {
  Paragraph& paragraph = appendParagraph();
  paragraph.appendText(text);
  return paragraph;
}

}  // namespace razizov::model
