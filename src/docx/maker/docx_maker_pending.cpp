// The least forms of the maker's object writers: every word of a table is written as plain
// runs, one paragraph per text object; headers and footers are not written yet. Each group below is replaced as a
// whole when its writer lands.
#include "docx/maker/docx_maker.h"

namespace morvent::conversion::docx {

// Tables: every cell's texts as paragraphs, in cell order.

void DocxMaker::make_table(nimbel::common::TableObject* table) {
  if (table == nullptr || table->rows < 1 || table->cols < 1) return;
  for (const auto& cell : table->cell_texts) {
    for (const auto& text : cell) make_text(&text, true);
  }
}

void DocxMaker::make_table(const nimbel::common::FatObject& fat,
                           nimbel::common::TableObject* table) {
  if (table == nullptr || table->rows < 1 || table->cols < 1) return;
  for (const auto& cell : table->cell_texts) {
    for (const auto& text : cell) make_text(fat, &text, true);
  }
}

// Headers and footers: no content yet.

void DocxMaker::make_header_content(razizov::model::Header*, const nimbel::common::Page&) {}

void DocxMaker::make_footer_content(razizov::model::Footer*, const nimbel::common::Page&) {}

}  // namespace morvent::conversion::docx
