/*
 * Walks the text objects inside a page object, be it a text, list, catalogue or table, and hands
 * each to a callback; the paint order capture is one such callback.
 */
#include "analysis/page/text_paint_order.h"

namespace morvent::utils {
namespace {

using nimbel::common::TextObject;
using Visit = std::function<void(TextObject&)>;

void visit_all(std::vector<TextObject>& texts, const Visit& visit) {
  for (TextObject& text : texts) visit(text);
}

}  // namespace

// The callback gets references into the object's own vectors, so it may edit a text but must not
// add or remove elements. Bodies, headings and captions are visited even when they hold no lines.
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

void TextPaintOrder::capture_page_object_text_source_paint_order(nimbel::common::PageObject& object) {
  for_each_text_object(object, [](TextObject& text) { text.recompute_source_paint_order(); });
}

}  // namespace morvent::utils
