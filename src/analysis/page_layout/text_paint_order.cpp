/*
 * Walks the text objects nested in page objects and hands them to a callback by mutable reference,
 * so edits land in the page itself. The page walk feeds its lists to the object walk, and the
 * paint-order capture is the object walk with a fixed callback.
 */
#include "analysis/page_layout/text_paint_order.h"

#include "model/page.h"

namespace morvent::utils {
namespace {

using nimbel::common::TextObject;
using Visit = std::function<void(TextObject&)>;

void visit_all(std::vector<TextObject>& texts, const Visit& visit) {
  for (TextObject& text : texts) visit(text);
}

}  // namespace

// The payloads are tried in turn and the first one present decides; an object with none of the
// four gets no call. Body, heading and caption are visited even without lines.
void TextPaintOrder::for_each_text_object(nimbel::common::PageObject& object, const Visit& visit) {
  if (TextObject* text = object.get_text()) {
    visit(*text);
  } else if (auto* list = object.get_list()) {
    visit(list->body);
    visit_all(list->marker_objects, visit);
    visit_all(list->item_objects, visit);
    for (auto& group : list->item_groups) visit_all(group, visit);
  } else if (auto* catalogue = object.get_catalogue()) {
    visit(catalogue->heading);
    for (auto& entry : catalogue->entries) visit(entry.text);
  } else if (auto* table = object.get_table()) {
    visit(table->caption);
    for (auto& row : table->cell_texts) visit_all(row, visit);
  }
}

// The visitor must not grow or shrink the lists being walked, since the range loops hold iterators
// into them.
void TextPaintOrder::for_each_page_text_object(nimbel::common::Page& page, const Visit& visit) {
  const auto visit_objects = [&](std::vector<nimbel::common::PageObject>& objects) {
    for (nimbel::common::PageObject& object : objects) for_each_text_object(object, visit);
  };
  visit_objects(page.header_objects);
  for (auto& section : page.sections) {
    for (auto& column : section.columns) visit_objects(column.objects);
    visit_objects(section.flow_objects);
  }
  for (auto& fat : page.fat_objects) visit_objects(fat.members);
  visit_objects(page.objects);
  visit_objects(page.footer_objects);
}

void TextPaintOrder::capture_page_object_text_source_paint_order(nimbel::common::PageObject& object) {
  for_each_text_object(object, [](TextObject& text) { text.recompute_source_paint_order(); });
}

}  // namespace morvent::utils
