/*
 * Turns a layout object and its lines into one paragraph and appends it to a list of page objects.
 * The text is completed locally and then moved into the new page object.
 */
#include "analysis/paragraphs/text_parser.h"

#include <utility>

#include "model/text_geometry.h"

namespace morvent::core {

using nimbel::common::ObjectType;
using nimbel::common::PageObject;
using nimbel::common::TextLine;
using nimbel::common::TextObject;

bool TextParser::parse(const nimbel::common::Object& object, nimbel::common::Page& page, std::vector<TextLine>& lines) {
  return parse(object, page.objects, lines);
}

bool TextParser::parse(const nimbel::common::Object& object, std::vector<PageObject>& objects,
                       std::vector<TextLine>& lines) {
  TextObject text;
  text.num = object.num;
  text.confidence = object.confidence;
  text.type = object.type;
  const bool own_rect = object.type == ObjectType::kUnorderedList || object.type == ObjectType::kFormula;
  // The union reads the lines' boxes, so it must come before the lines are moved out.
  text.rect = own_rect ? object.rect
                       : nimbel::common::text_geometry::union_of_boxes(lines, [](const TextLine& l) { return l.rect; });
  text.lines = std::move(lines);
  lines.clear();
  PageObject& added = objects.emplace_back(ObjectType::kParagraph, text.rect, text.confidence, text.num);
  *added.get_text() = std::move(text);
  // The object is created as a paragraph to receive the text; its real type is set only
  // afterwards.
  added.type = object.type;
  return true;
}

}  // namespace morvent::core
