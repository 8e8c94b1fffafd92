#include "writers/spreadsheet/txt_maker.h"

#include "analysis/text/object_text.h"

namespace morvent::conversion {

using nimbel::common::PageObject;

void TxtMaker::make_page(const nimbel::common::Page& page) {
  for (const nimbel::common::Section& section : page.sections) make_columns(section.columns);
  // Text set apart from the flow (turned text, annotations, text frames) follows it.
  for (const nimbel::common::FatObject& frame : page.fat_objects) make_page_objects(frame.members);
  txt.AppendLineBreak("");
}

void TxtMaker::make_columns(const std::vector<nimbel::common::Column>& columns) {
  for (const nimbel::common::Column& column : columns) make_page_objects(column.objects);
}

void TxtMaker::make_page_objects(const std::vector<PageObject>& objects) {
  for (const PageObject& object : objects) {
    make_text(object.get_text());
    make_table(object.get_table());
    make_list(object.get_list());
    make_catalogue(object.get_catalogue());
  }
}

void TxtMaker::make_text(const nimbel::common::TextObject* text) {
  if (text != nullptr) txt.AppendParagraph(morvent::utils::object_reading_text(*text, "\n"), true);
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
