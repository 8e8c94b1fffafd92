/*
 * Turns single lines into paragraphs in two ways: one function fills a page object directly and
 * returns it, the other runs each line through the text parser, which is given the page.
 */
#include "analysis/object_union/line_paragraphs.h"

#include <utility>

#include "analysis/paragraphs/text_parser.h"

namespace morvent::core {

using nimbel::common::ObjectType;
using nimbel::common::TextLine;

nimbel::common::PageObject one_line_paragraph(TextLine line, int32_t number, float confidence) {
  nimbel::common::PageObject paragraph(ObjectType::kParagraph, line.rect, confidence, number);
  nimbel::common::TextObject* text = paragraph.get_text();
  text->rect = line.rect;
  text->num = number;
  text->confidence = confidence;
  // Moved last, because the line's box is still read above.
  text->lines.push_back(std::move(line));
  return paragraph;
}

void emit_text_lines_per_paragraph(const nimbel::common::Object& object, nimbel::common::Page& page,
                                   std::vector<TextLine>&& lines, ObjectType type) {
  for (TextLine& line : lines) {
    const nimbel::common::Object single(type == ObjectType::kUnknown ? object.type : type,
                                        line.rect.valid() ? line.rect : object.rect, object.confidence, object.num);
    std::vector<TextLine> one;
    one.push_back(std::move(line));
    TextParser::parse(single, page, one);
  }
  // Only moved-from lines remain, so the caller's list is emptied.
  lines.clear();
}

}  // namespace morvent::core
