#include "writers/spreadsheet/txt_maker.h"

#include "analysis/text/object_text.h"
#include "writers/spreadsheet/txt_reading_order.h"
#include "writers/spreadsheet/txt_row_markers.h"

namespace morvent::conversion {

using nimbel::common::PageObject;

// The page's running head first and its foot last, once each; between them the sections, bands
// across the page whose columns are read whole, in reading order.
void TxtMaker::make_page(const nimbel::common::Page& page) {
  make_page_objects(page.header_objects);
  TxtReadingOrder::Objects flow;
  for (const nimbel::common::Section& section : page.sections) {
    for (const nimbel::common::Column& column : section.columns) {
      for (const PageObject& object : column.objects) flow.push_back(&object);
    }
  }
  make_objects(TxtReadingOrder::order(std::move(flow)));
  // Text set apart from the flow (turned text, annotations, text frames) follows it.
  for (const nimbel::common::FatObject& frame : page.fat_objects) make_page_objects(frame.members);
  make_page_objects(page.footer_objects);
  txt.AppendLineBreak("");
}

void TxtMaker::make_columns(const std::vector<nimbel::common::Column>& columns) {
  std::vector<const PageObject*> objects;
  for (const nimbel::common::Column& column : columns) {
    for (const PageObject& object : column.objects) objects.push_back(&object);
  }
  make_objects(objects);
}

void TxtMaker::make_page_objects(const std::vector<PageObject>& objects) {
  std::vector<const PageObject*> pointers;
  for (const PageObject& object : objects) pointers.push_back(&object);
  make_objects(pointers);
}

// A marker left apart from its text is written at the head of that text's line.
void TxtMaker::make_objects(const std::vector<const PageObject*>& objects) {
  const std::vector<int> marked = marked_texts(objects);
  std::vector<bool> with_marker(objects.size(), false);
  for (const int text : marked) {
    if (text >= 0) with_marker[static_cast<std::size_t>(text)] = true;
  }
  for (std::size_t i = 0; i < objects.size(); ++i) {
    if (with_marker[i]) continue;
    const PageObject& object = *objects[i];
    if (marked[i] >= 0) {
      txt.AppendParagraph(paragraph_text(*object.get_text()) + " " +
                              paragraph_text(*objects[static_cast<std::size_t>(marked[i])]->get_text()),
                          true);
      continue;
    }
    make_text(object.get_text());
    make_table(object.get_table());
    make_list(object.get_list());
    make_catalogue(object.get_catalogue());
  }
}

// A paragraph is one line: its rows joined by a space, a word split at a row end joined whole.
std::string TxtMaker::paragraph_text(const nimbel::common::TextObject& text) {
  return morvent::utils::object_reading_text(text, " ", true);
}

void TxtMaker::make_text(const nimbel::common::TextObject* text) {
  if (text != nullptr) txt.AppendParagraph(paragraph_text(*text), true);
}

void TxtMaker::make_table(const nimbel::common::TableObject* table) {
  txt.AppendTable(table, row_mode);
}

void TxtMaker::make_list(const nimbel::common::ListObject* list) {
  if (list == nullptr) return;
  for (const nimbel::common::TextObject& item : list->item_objects) make_text(&item);
}

void TxtMaker::make_catalogue(const nimbel::common::CatalogueObject* catalogue) {
  if (catalogue == nullptr) return;
  for (const auto& entry : catalogue->entries) make_text(&entry.text);
}

}  // namespace morvent::conversion
