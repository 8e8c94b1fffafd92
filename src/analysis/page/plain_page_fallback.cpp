/*
 * Reduces a page to its text by moving the text out of the page's lists into new paragraphs and
 * then replacing those lists with a single section. Collecting must be finished before anything is
 * cleared, since the texts live in the objects that are cleared.
 */
#include "analysis/page/plain_page_fallback.h"

#include <utility>
#include <vector>

#include "analysis/page_layout/text_paint_order.h"

namespace morvent::utils {
namespace {

using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::TextObject;

// Takes the text over. Its box is read before the move, and the type is overwritten in object and
// payload alike, so a former list item is a paragraph in both places.
PageObject paragraph_of(TextObject&& text) {
  PageObject paragraph(ObjectType::kParagraph, text.rect, 1.0f, -1);
  text.type = ObjectType::kParagraph;
  paragraph.payload = std::make_unique<TextObject>(std::move(text));
  return paragraph;
}

void collect_texts(std::vector<PageObject>& objects, std::vector<PageObject>& out) {
  for (PageObject& object : objects) {
    TextPaintOrder::for_each_text_object(object, [&](TextObject& text) {
      // Texts without lines stay behind and vanish with their object.
      if (!text.lines.empty()) out.push_back(paragraph_of(std::move(text)));
    });
  }
}

std::vector<PageObject> paragraphs_of_spans(std::vector<nimbel::common::TextSpan>& spans) {
  std::vector<PageObject> paragraphs;
  for (auto& span : spans) {
    // Spans without characters or without a valid box give no paragraph.
    if (span.chars.empty() || !span.rect.valid()) continue;
    TextObject text(ObjectType::kParagraph, span.rect, 1.0f, -1);
    nimbel::common::TextLine line;
    line.rect = span.rect;
    line.spans.push_back(std::move(span));
    text.lines.push_back(std::move(line));
    paragraphs.push_back(paragraph_of(std::move(text)));
  }
  return paragraphs;
}

}  // namespace

void PlainPageFallback::keep_text_as_paragraphs(Page& page) {
  std::vector<PageObject> paragraphs;
  // The order of collecting is the order of the new paragraphs: header, page objects, footer, then
  // frames, then section columns.
  for (auto* list : {&page.header_objects, &page.objects, &page.footer_objects}) collect_texts(*list, paragraphs);
  for (auto& fat : page.fat_objects) collect_texts(fat.members, paragraphs);
  for (auto& section : page.sections) {
    for (auto& column : section.columns) collect_texts(column.objects, paragraphs);
  }
  if (paragraphs.empty()) paragraphs = paragraphs_of_spans(page.spans);
  const nimbel::common::Rect whole{0.0f, 0.0f, page.page_width, page.page_height};
  nimbel::common::Section section;
  section.rect = whole;
  section.columns.push_back({whole, std::move(paragraphs)});
  // The paragraphs own their texts by now, so clearing the lists loses none of those collected.
  page.header_objects.clear();
  page.footer_objects.clear();
  page.objects.clear();
  page.fat_objects.clear();
  page.sections.clear();
  page.sections.push_back(std::move(section));
}

}  // namespace morvent::utils
