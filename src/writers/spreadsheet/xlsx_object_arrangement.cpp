// Xlsx: the objects of a page's columns written downwards from the cursor.
#include <algorithm>
#include <cmath>

#include "analysis/text/object_text.h"
#include "writers/spreadsheet/csv_text.h"
#include "writers/spreadsheet/xlsx_converter.h"

namespace morvent::conversion::xlsx {
namespace {

using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextObject;

// Space below a text line as a share of its last span's font size.
constexpr float kLineGapShare = 0.45f;
// Widths of objects beside no table are given this much room.
constexpr float kObjectWidthRoom = 1.1f;

}  // namespace

// Sheet columns for a section sit side by side: each page column starts at the row where the first
// one began, and the result is the lowest row that was reached. make_page_objects raises col_base
// by the extra columns of its widest table, so a following column lands beyond that table. With
// col_base 0 and a 4-column table in the first column, col_base becomes 3 and the second column
// starts at 3 + 1 = 4, right after columns 0 to 3.
int Xlsx::make_multi_column(std::vector<nimbel::common::Column>& columns) {
  const int start = current_row;
  int lowest = start;
  for (std::size_t k = 0; k < columns.size(); ++k) {
    current_col = col_base + static_cast<int>(k);
    max_col = std::max(max_col, current_col);
    Rect rect = columns[k].rect;
    // Measuring the first column from the page's left edge keeps an image's page margin as its
    // cell offset in write_object.
    if (k == 0) {
      rect.left = 0.0f;
    } else {
      current_row = start;
    }
    make_page_objects(columns[k].objects, rect);
    lowest = std::max(lowest, current_row);
  }
  // With one sheet per table, make_table resets the cursor itself, so the row stays where the last
  // column left it.
  if (options.sheet_mode != kSheetPerTable) current_row = lowest;
  return lowest;
}

void Xlsx::make_page_objects(std::vector<PageObject>& objects, const Rect& column_rect) {
  int widest = 0;
  bool holds_table = false;
  for (const PageObject& object : objects) {
    if (const nimbel::common::TableObject* table = object.get_table()) {
      holds_table = true;
      widest = std::max(widest, table->cols - 1);
    }
  }
  // The caller set current_col before this call, so the raise moves later columns and not the
  // objects written below.
  col_base += widest;
  for (PageObject& object : objects) {
    // Heights are added when the cursor has passed the recorded rows; a column written beside an
    // earlier one shares the heights already stored.
    if (static_cast<std::size_t>(current_row) >= row_heights.size()) {
      if (const nimbel::common::TableObject* table = object.get_table()) {
        row_heights.insert(row_heights.end(), table->height_of_rows.begin(),
                           table->height_of_rows.end());
      } else {
        const std::vector<float> heights = get_object_height(object);
        row_heights.insert(row_heights.end(), heights.begin(), heights.end());
      }
    }
    if (holds_table && object.get_table() == nullptr) merge_over_table_columns(object);
    if (table_col_widths.empty()) widen_object_columns(object);
    write_object(object, column_rect);
  }
}

// Merges the cells an object needs when it is wider than its first table column. With widths 50,
// 60 and 70 and an object 100 wide at column 0, the sum runs 50, 110, so end is 1 and columns 0 to
// 1 are merged. It must run before write_object, which moves current_row on.
void Xlsx::merge_over_table_columns(const PageObject& object) {
  const auto first = static_cast<std::size_t>(current_col);
  const float width = object.rect.width();
  if (!xlsx || first >= table_col_widths.size() || !(width > table_col_widths[first])) return;
  std::size_t end = table_col_widths.size();
  float sum = 0.0f;
  for (std::size_t c = first; c < table_col_widths.size(); ++c) {
    sum += table_col_widths[c];
    if (sum > width) {
      end = c;
      break;
    }
  }
  const int last = std::max(static_cast<int>(end), current_col + 1);
  xlsx->MergeRange(current_row, current_row, current_col, last, nullptr);
}

void Xlsx::widen_object_columns(const PageObject& object) {
  const float width = object.rect.width() * kObjectWidthRoom;
  const auto col = static_cast<std::size_t>(current_col);
  if (object_col_widths.empty() || col >= object_col_widths.size()) {
    object_col_widths.push_back(width);
  } else {
    object_col_widths[col] = std::max(object_col_widths[col], width);
  }
}

void Xlsx::write_object(PageObject& object, const Rect& column_rect) {
  if (const TextObject* text = object.get_text()) {
    write_text_row(*text);
  } else if (nimbel::common::CatalogueObject* catalogue = object.get_catalogue()) {
    make_catalogue(catalogue);
  } else if (nimbel::common::ListObject* list = object.get_list()) {
    make_list(list);
  } else if (const nimbel::common::ImageObject* image = object.get_image()) {
    if (xlsx) {
      const auto [x_scale, y_scale] = get_xlsx_image_scale(*image);
      // Rounding up gives a whole offset, and an image that starts left of its column is held at
      // the cell's edge.
      const int x_offset = std::max(static_cast<int>(std::ceil(image->rect.left - column_rect.left)), 0);
      xlsx->AppendImage(current_row, current_col, *image, x_offset, 0, x_scale, y_scale);
      ++current_row;
    }
  } else if (nimbel::common::TableObject* table = object.get_table()) {
    make_table(table);
    update_table_col_width();
    finish_table();
  }
}

void Xlsx::write_text_row(const TextObject& text) {
  if (xlsx) {
    xlsx->AppendParagraph(current_row, current_col, text, nullptr, nullptr, false, 0);
  } else {
    txt->AppendLineBreak(veltxt::CsvText::Field(morvent::utils::object_reading_text(text, " ")));
  }
  ++current_row;
}

// Moves on to the next table number, opening a sheet for it while tables remain. With a
// table_count of 3, index 2 appends sheet 3 and index 3 appends none. process_layout is called
// first, while the finished table's sheet is still the latest one.
void Xlsx::finish_table() {
  const bool next_sheet = options.sheet_mode == kSheetPerTable && table_index < table_count;
  ++table_index;
  if (next_sheet && xlsx) {
    process_layout();
    append_sheet(table_index);
  }
}

// Returns one height per row that write_object will use: one for a text, one per catalogue entry
// or list item, and one for other objects. A 12 pt line whose last span has font size 10 counts as
// 12 + 4.5 = 16.5.
std::vector<float> Xlsx::get_object_height(const PageObject& object) {
  const auto text_height = [this](const TextObject& text) {
    float height = 0.0f;
    for (const nimbel::common::TextLine& line : text.lines) {
      // line_gap is a member, so a line without spans reuses the gap of the line before it, even
      // one from an earlier object.
      if (!line.spans.empty()) line_gap = kLineGapShare * line.spans.back().style.font_size;
      height += line.rect.height() + line_gap;
    }
    return height;
  };
  std::vector<float> heights;
  if (const TextObject* text = object.get_text()) {
    heights.push_back(text_height(*text));
  } else if (const nimbel::common::CatalogueObject* catalogue = object.get_catalogue()) {
    for (const auto& entry : catalogue->entries) heights.push_back(text_height(entry.text));
  } else if (const nimbel::common::ListObject* list = object.get_list()) {
    for (const TextObject& item : list->item_objects) heights.push_back(text_height(item));
  } else {
    heights.push_back(object.rect.height());
  }
  return heights;
}

void Xlsx::make_table(nimbel::common::TableObject* table) {
  if (xlsx) {
    if (options.sheet_mode == kSheetPerTable) {
      current_row = 0;
      current_col = 0;
    }
    xlsx->AppendTable(current_row, current_col, *table, nullptr);
    current_row += table->rows;
    return;
  }
  txt->AppendParagraph(veltxt::CsvText::Table(*table), false);
  // The file name takes the current table number, because finish_table raises it only afterwards.
  if (options.sheet_mode == kSheetPerTable) save_csv(csv_path('_' + std::to_string(table_index)));
}

void Xlsx::make_list(nimbel::common::ListObject* list) {
  for (const TextObject& item : list->item_objects) write_text_row(item);
}

void Xlsx::make_catalogue(nimbel::common::CatalogueObject* catalogue) {
  for (const auto& entry : catalogue->entries) write_text_row(entry.text);
}

// Scales the two axes separately, so the picture fills its page rectangle even if its pixels have
// other proportions. An image 200 pt wide with 600 pixels gets 200 * 1.5 / 600 = 0.5. Missing
// pixel sizes or an invalid rectangle give the fixed scale, which also keeps the division below
// from meeting zero.
std::pair<double, double> Xlsx::get_xlsx_image_scale(const nimbel::common::ImageObject& image) {
  constexpr double kUnknownScale = 0.7;
  constexpr double kPixelsPerPoint = 1.5;
  constexpr double kMinScale = 0.02;
  constexpr double kMaxScale = 8.0;
  if (image.width < 1 || image.height < 1 || !image.rect.valid()) {
    return {kUnknownScale, kUnknownScale};
  }
  const auto axis = [&](float extent, int pixels) {
    // The floor of one pixel keeps a hairline extent from giving a zero scale before the limits
    // apply.
    const double scale = std::max(extent * kPixelsPerPoint, 1.0) / pixels;
    return scale < kMinScale ? kMinScale : std::min(scale, kMaxScale);
  };
  return {axis(image.rect.width(), image.width), axis(image.rect.height(), image.height)};
}

}  // namespace morvent::conversion::xlsx
