/*
 * Fills a text box by appending paragraphs, entries and tables to one block list, in call order.
 * The list owns each block, and the returned reference lets the caller go on editing it.
 */
#include "docx/model/text_box_content.h"

#include <memory>

namespace razizov::model {

Paragraph& TextBoxContent::appendParagraph() {
  auto paragraph = std::make_unique<Paragraph>();
  Paragraph& ref = *paragraph;
  blocks.push_back(std::move(paragraph));
  return ref;
}

Paragraph& TextBoxContent::appendParagraph(const std::string& text) {
  Paragraph& paragraph = appendParagraph();
  // The colour is set on the run just added, not on the paragraph, so runs added later do not take
  // it from here.
  paragraph.appendText(text).style.color = "000000";
  return paragraph;
}

MenuParagraph& TextBoxContent::appendMenuParagraph(const std::string& title) {
  return appendMenuParagraph(title, std::string(), 0);
}

MenuParagraph& TextBoxContent::appendMenuParagraph(const std::string& title,
                                                   const std::string& text, int value) {
  auto entry = std::make_unique<MenuParagraph>(title, text, value);
  MenuParagraph& ref = *entry;
  blocks.push_back(std::move(entry));
  return ref;
}

Table& TextBoxContent::appendTable(int rows, int columns) {
  auto table = std::make_unique<Table>(rows, columns);
  Table& ref = *table;
  blocks.push_back(std::move(table));
  return ref;
}

}  // namespace razizov::model
