#pragma once

#include <string>
#include <vector>

#include "model/page.h"
#include "writers/spreadsheet/vel_txt.h"

namespace morvent::conversion {

// Walks analysed pages into a plain-text buffer: a line per paragraph, list item or contents
// entry (a marker left apart on its row joined to its text), tables by cell or by row, the
// page's floating frames after its flow, an empty line after every page.
class TxtMaker {
 public:
  explicit TxtMaker(bool row_mode) : row_mode(row_mode), txt(false) {}

  void make_page(const nimbel::common::Page& page);
  void make_columns(const std::vector<nimbel::common::Column>& columns);
  void make_page_objects(const std::vector<nimbel::common::PageObject>& objects);
  void make_text(const nimbel::common::TextObject* text);
  void make_table(const nimbel::common::TableObject* table);
  void make_list(const nimbel::common::ListObject* list);
  void make_catalogue(const nimbel::common::CatalogueObject* catalogue);
  // Writes the buffer to `path` and empties it; false when the file cannot be written.
  bool save(const std::string& path) { return txt.Save(path); }

 private:
  static std::string paragraph_text(const nimbel::common::TextObject& text);
  void make_objects(const std::vector<const nimbel::common::PageObject*>& objects);

  bool row_mode;
  veltxt::VELTxt txt;
};

}  // namespace morvent::conversion
