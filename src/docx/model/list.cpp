#include "docx/model/list.h"

#include "docx/model/document.h"

namespace razizov::model {

Paragraph& List::appendParagraph() const { return appendParagraph(level); }

Paragraph& List::appendParagraph(int paragraphLevel) const {
  Paragraph& paragraph = document->appendParagraph();
  if (numberingId > 0) paragraph.numbering = NumberingRef{numberingId, paragraphLevel};
  return paragraph;
}

List Doc::appendSymbolNumbering(const std::string& symbol, const std::string& font,
                                const std::string& eastAsiaFont, const std::string& colour) {
  return List{this, numbering.insertCustomSymbolNumbering(symbol, font, eastAsiaFont, colour), 0};
}

List Doc::appendCustomNumbering(nimbel::common::ListNumberingStyle& style) {
  return List{this, numbering.appendCustomNumbering(style), 0};
}

}  // namespace razizov::model
