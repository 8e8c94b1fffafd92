/*
 * Builds text, table and page objects from plain strings, lets a test run a converter's save step
 * with a cancel it controls, and reads strings and cells back out of sheet XML. The object
 * builders feed one another: lines_text_object fills the cells of grid_table and the payload of
 * text_page_object, and page_of gathers such page objects into columns. On the way back,
 * string_cells needs the list that shared_strings returns.
 */
#pragma once

// Small page-model builders for the spreadsheet and text writers.

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/page.h"

namespace morvent::testing {

// A text object of one line per entry, one span each, each line one box height below the last.
inline nimbel::common::TextObject lines_text_object(const std::vector<std::string>& lines,
                                                    const nimbel::common::Rect& rect = {0, 0, 100, 20}) {
  nimbel::common::TextObject text(nimbel::common::ObjectType::kParagraph, rect, 1.0f, -1);
  for (const std::string& line_text : lines) {
    nimbel::common::TextLine line;
    line.rect = rect;
    // The number of lines added so far sets the offset: with a 20 high box the third line lies 40
    // lower. The object's own rectangle stays one box high.
    const float below = rect.height() * static_cast<float>(text.lines.size());
    line.rect.top += below;
    line.rect.bottom += below;
    nimbel::common::TextSpan span;
    span.text = line_text;
    span.rect = rect;
    line.spans.push_back(span);
    text.lines.push_back(line);
  }
  return text;
}

// A table of single-position cells holding one paragraph each ("" gives a cell without one).
inline nimbel::common::TableObject grid_table(const std::vector<std::vector<std::string>>& rows) {
  nimbel::common::TableObject table;
  table.rect = {0, 0, 300, 100};
  table.rows = static_cast<int>(rows.size());
  // The first row sets the number of columns. Every other row needs at least as many entries,
  // because the loop below indexes them without a check; extra entries are ignored.
  table.cols = rows.empty() ? 0 : static_cast<int>(rows[0].size());
  for (int r = 0; r < table.rows; ++r) {
    table.height_of_rows.push_back(20);
    for (int c = 0; c < table.cols; ++c) {
      const nimbel::common::Rect cell{100.0f * c, 20.0f * r, 100.0f * (c + 1), 20.0f * (r + 1)};
      // Positions count from 1 and give first and last row, then first and last column. The second
      // entry of the first row becomes {1, 1, 2, 2}, from 100 to 200 across and 0 to 20 down.
      table.table_cells.push_back({{r + 1, r + 1, c + 1, c + 1}, cell});
      std::vector<nimbel::common::TextObject> paragraphs;
      const std::string& text = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      if (!text.empty()) paragraphs.push_back(lines_text_object({text}, cell));
      // Added for blank cells too, as an empty list, so that cell_texts keeps the same indices as
      // table_cells.
      table.cell_texts.push_back(paragraphs);
    }
  }
  table.width_of_cols.assign(static_cast<std::size_t>(table.cols), 100);
  return table;
}

inline nimbel::common::PageObject text_page_object(const std::vector<std::string>& lines,
                                                   const nimbel::common::Rect& rect = {0, 0, 100, 20}) {
  nimbel::common::PageObject object(nimbel::common::ObjectType::kParagraph, rect, 1.0f, -1);
  object.payload = std::make_unique<nimbel::common::TextObject>(lines_text_object(lines, rect));
  return object;
}

inline nimbel::common::PageObject text_page_object(const std::string& text,
                                                   const nimbel::common::Rect& rect = {0, 0, 100, 20}) {
  // Naming the vector type selects the overload above; a bare {text} could also be read as a
  // string.
  return text_page_object(std::vector<std::string>{text}, rect);
}

inline nimbel::common::PageObject table_page_object(const nimbel::common::TableObject& table) {
  nimbel::common::PageObject object(nimbel::common::ObjectType::kStandardTable, table.rect, 1.0f, -1);
  // The payload is a copy, so the caller may go on changing its table.
  object.payload = std::make_unique<nimbel::common::TableObject>(table);
  return object;
}

// A page of one section whose columns hold the given objects.
inline nimbel::common::Page page_of(int number, std::vector<std::vector<nimbel::common::PageObject>> columns) {
  nimbel::common::Page page;
  page.number = number;
  page.page_width = 600;
  page.page_height = 800;
  nimbel::common::Section section;
  for (auto& objects : columns) {
    nimbel::common::Column column;
    column.objects = std::move(objects);
    section.columns.push_back(std::move(column));
  }
  page.sections.push_back(std::move(section));
  return page;
}

// A converter whose save step runs over pages the test adds.
template <typename Base>
class PageConverter : public Base {
 public:
  using Base::Base;
  void add_page(nimbel::common::Page page) { this->document.pages.push_back(std::move(page)); }
  const std::string& output() const { return this->output_path; }
  // The cancel callback answers true from its (checks + 1)-th question on.
  void cancel_after(int checks) {
    checks_left_ = checks;
    // The callback captures nothing, so its count lives in a static member that all converters
    // with the same Base share; the latest cancel_after sets it for all of them. After
    // cancel_after(2) the first two questions bring it to 1 and 0 and answer false, and the third
    // brings it to -1 and answers true.
    this->set_cancel([] { return --checks_left_ < 0; });
  }

 private:
  static inline int checks_left_ = 0;
};

// The shared string texts in order, and the cells of a sheet as "ref=text" for string cells.
inline std::vector<std::string> shared_strings(const std::string& xml) {
  std::vector<std::string> texts;
  for (std::size_t at = xml.find("<si>"); at != std::string::npos; at = xml.find("<si>", at + 1)) {
    std::string text;
    const std::size_t end = xml.find("</si>", at);
    // An item may hold several text runs, which are joined into one string. Searching for "<t"
    // without the closing bracket also finds tags with attributes. XML escapes are left as they
    // are.
    for (std::size_t t = xml.find("<t", at); t < end; t = xml.find("<t", t + 1)) {
      const std::size_t open = xml.find('>', t) + 1;
      text += xml.substr(open, xml.find("</t>", open) - open);
    }
    texts.push_back(text);
  }
  return texts;
}

inline std::map<std::string, std::string> string_cells(const std::string& sheet,
                                                const std::vector<std::string>& strings) {
  std::map<std::string, std::string> cells;
  const std::string marker = "<c r=\"";
  for (std::size_t at = sheet.find(marker); at != std::string::npos; at = sheet.find(marker, at + 1)) {
    const std::size_t ref_end = sheet.find('"', at + marker.size());
    const std::string ref = sheet.substr(at + marker.size(), ref_end - at - marker.size());
    const std::size_t close = sheet.find('>', at);
    const std::string head = sheet.substr(at, close - at);
    // Skips numbers and other cells not marked as shared strings, as well as self-closing cells,
    // which have no value to read.
    if (head.find("t=\"s\"") == std::string::npos || sheet[close - 1] == '/') continue;
    const std::size_t v = sheet.find("<v>", close) + 3;
    // The value is an index into the shared strings: a B2 cell holding 1 maps to strings[1]. The
    // list must therefore be complete and in its original order.
    cells[ref] = strings[std::stoul(sheet.substr(v, sheet.find("</v>", v) - v))];
  }
  return cells;
}

// Reads the bytes unchanged. A file that cannot be opened gives an empty string and no error.
inline std::string file_text(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace morvent::testing
