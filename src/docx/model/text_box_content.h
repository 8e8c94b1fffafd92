#pragma once

#include <string>

#include "docx/model/menu_paragraph.h"
#include "docx/model/node.h"
#include "docx/model/paragraph.h"
#include "docx/model/table.h"

namespace razizov::model {

// The blocks of a shape, a text frame or a drawing-group text box: paragraphs, entries and
// tables, each appended and returned.
class TextBoxContent {
 public:
  Paragraph& appendParagraph();
  // One black run holding `text`.
  Paragraph& appendParagraph(const std::string& text);
  MenuParagraph& appendMenuParagraph(const std::string& title);
  MenuParagraph& appendMenuParagraph(const std::string& title, const std::string& text,
                                     int value);
  Table& appendTable(int rows, int columns);

  BlockList blocks;
};

}  // namespace razizov::model
