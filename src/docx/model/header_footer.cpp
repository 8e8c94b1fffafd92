#include "docx/model/header_footer.h"

#include <memory>

namespace razizov::model {

HeaderFooterContent::HeaderFooterContent() {
  templateParagraph.setLineSpacingExactly(1);
  templateParagraph.style.spacingBefore = 0;
  templateParagraph.style.spacingAfter = 0;
}

Paragraph& HeaderFooterContent::appendParagraph() {
  auto paragraph = std::make_unique<Paragraph>();
  Paragraph& ref = *paragraph;
  blocks.push_back(std::move(paragraph));
  return ref;
}

Paragraph& HeaderFooterContent::appendParagraph(const std::string& text) {
  Paragraph& paragraph = appendParagraph();
  paragraph.appendText(text);
  return paragraph;
}

}  // namespace razizov::model
