/*
 * Writes the analysed pages of a document as one workbook or, in CSV mode, as text files.
 * save_document prepares the pages, opens the output and hands over to save_pages, which sends
 * each page either to the visual grid or through its sections and columns. Row heights and column
 * widths gather in member vectors meanwhile and reach the sheet in process_layout, which therefore
 * has to run before the next sheet is appended. File failures are kept in save_result while the
 * run goes on; cancelling ends in abandon_output, which deletes what was written.
 */
#include "writers/spreadsheet/xlsx_converter.h"

#include <algorithm>
#include <filesystem>

#include "model/file_manager.h"
#include "morvent/error_code.h"

namespace morvent::conversion::xlsx {
using nimbel::common::Page;

Xlsx::Xlsx(const std::string& input, const std::string& password, const std::string& output,
    const base::InternalConvertOptions& options)
    : Converter(input, password, output, nimbel::common::ConvertType::kXlsx, options),
      sheet_prefix(prefix_for(this->options.sheet_mode)) {}

std::string Xlsx::prefix_for(int sheet_mode) {
  if (sheet_mode == kSheetPerPage) return "Page";
  if (sheet_mode == kSheetPerDocument) return "Sheet";
  return "Table";
}

Xlsx::~Xlsx() = default;

int Xlsx::save_document() {
  if (!running) return abandon_output();
  // Frames are moved into sections before the filter below, so that it sees their objects too.
  for (Page& page : document.pages) process_page_frames(page);
  // Only tables are written when there are any; otherwise the pages' text is. The visual
  // layout writes everything.
  if (have_table() && !use_visual_layout()) {
    for (Page& page : document.pages) filter_page_content(page);
  }
  if (csv()) {
    txt = std::make_unique<veltxt::VELTxt>(true);
  } else {
    xlsx = std::make_unique<velxlsx::VELXlsx>(output_path);
    append_sheet(sheet_index);
    // Collects the first table's widths before a page is written; process_layout does the same for
    // later sheets.
    if (!use_visual_layout()) update_table_col_width();
  }
  if (save_pages() == base::kCancelled) return abandon_output();
  // Applies the sizes still pending for the last sheet, as save_pages calls this only when a
  // further sheet begins.
  if (!use_visual_layout()) process_layout();
  if (csv() && options.sheet_mode == kSheetPerDocument) save_csv(output_path);
  if (xlsx) {
    const int closed = xlsx->Close();
    if (closed != base::kSuccess) save_result = closed;
  }
  return save_result;
}

int Xlsx::save_pages() {
  std::vector<float> document_x_boundaries;
  if (use_visual_document_layout()) {
    // The headers and footers of all pages are moved first, because the shared column boundaries
    // are worked out from the pages afterwards.
    for (Page& page : document.pages) process_page_header_footer(page);
    document_x_boundaries = make_visual_document_x_boundaries();
  }
  int running_row = 0;
  for (std::size_t i = 0; i < document.pages.size(); ++i) {
    if (cancel_requested()) return base::kCancelled;
    Page& page = document.pages[i];
    // Set before process_layout, whose call to update_table_col_width stops at this page.
    current_page = static_cast<int>(i);
    if (i > 0 && !csv() && options.sheet_mode == kSheetPerPage) {
      if (!options.sheet_visual_layout) process_layout();
      append_sheet(++sheet_index);
    }
    if (!use_visual_layout()) process_page_image(page);
    // Document mode is left out since its pages had this done before the loop.
    if (options.sheet_visual_layout && !csv() && options.sheet_mode != kSheetPerDocument) {
      process_page_header_footer(page);
    }
    if (use_visual_layout()) {
      save_visual_page(page, static_cast<int>(i), running_row, document_x_boundaries);
      continue;
    }
    for (nimbel::common::Section& section : page.sections) {
      make_multi_column(section.columns);
      // Each section starts again at the first column; the row cursor is not reset here.
      current_col = 0;
      col_base = 0;
    }
    if (csv() && options.sheet_mode == kSheetPerPage) {
      save_csv(csv_path('_' + std::to_string(page.number)));
    }
  }
  return base::kSuccess;
}

void Xlsx::save_visual_page(Page& page, int page_index, int& running_row,
                            const std::vector<float>& document_x_boundaries) {
  // Blank sheet rows between two pages of one sheet.
  constexpr int kPageGapRows = 2;
  if (!use_visual_document_layout()) {
    // A page with its own sheet starts at row 0 and uses its own column boundaries.
    make_visual_page(page, page_index, 0, nullptr);
    return;
  }
  const unsigned int used = make_visual_page(
      page, page_index, running_row,
      document_x_boundaries.empty() ? nullptr : &document_x_boundaries);
  // A first page using 40 rows puts the second at row 42; the last page adds no gap.
  running_row += static_cast<int>(used);
  if (static_cast<std::size_t>(page_index) + 1 < document.pages.size()) {
    running_row += kPageGapRows;
  }
  current_row = running_row;
  // Five boundaries enclose four columns, so the last column index is 3. An empty list gives -2,
  // which leaves max_col alone.
  max_col = std::max(max_col, static_cast<int>(document_x_boundaries.size()) - 2);
}

void Xlsx::append_sheet(int number) { xlsx->AppendSheet(sheet_prefix + std::to_string(number)); }

void Xlsx::process_layout() {
  if (csv()) return;
  for (std::size_t i = 0; i < row_heights.size(); ++i) {
    xlsx->SetRowHeight(static_cast<int>(i), row_heights[i]);
  }
  // Table widths, when there are any, replace the object widths altogether.
  const std::vector<float>& widths = table_col_widths.empty() ? object_col_widths
                                                              : table_col_widths;
  for (std::size_t i = 0; i < widths.size(); ++i) {
    xlsx->SetColWidth(static_cast<int>(i), widths[i]);
  }
  row_heights.clear();
  table_col_widths.clear();
  object_col_widths.clear();
  current_row = 0;
  current_col = 0;
  col_base = 0;
  max_col = 0;
  // Has to follow the clearing, or the finished sheet's widths would enter the maximum for the
  // next one.
  update_table_col_width();
}

void Xlsx::update_table_col_width() {
  int count = 0;
  for (std::size_t p = 0; p < document.pages.size(); ++p) {
    for (const nimbel::common::Section& section : document.pages[p].sections) {
      for (const nimbel::common::Column& column : section.columns) {
        for (const nimbel::common::PageObject& object : column.objects) {
          const nimbel::common::TableObject* table = object.get_table();
          // Tables are numbered from 1 in document order. The null test comes first so that other
          // objects do not advance the count.
          if (table == nullptr || ++count != table_index) continue;
          for (std::size_t i = 0; i < table->width_of_cols.size(); ++i) {
            const float width = static_cast<float>(table->width_of_cols[i]) + line_gap;
            if (i < table_col_widths.size()) {
              // With a line gap of 6, a column of 60 asks for 66; a pending 70 stays.
              table_col_widths[i] = std::max(table_col_widths[i], width);
            } else {
              table_col_widths.push_back(width);
            }
          }
          if (options.sheet_mode == kSheetPerTable) return;
        }
      }
    }
    if (options.sheet_mode == kSheetPerPage && static_cast<int>(p) == current_page) return;
  }
}

std::string Xlsx::csv_path(const std::string& suffix) const {
  std::string name = file_manager.get_file_name() + suffix;
  return utils::FileManager::get_unique_filename(file_manager.get_parent_directory(), name,
                                                ".csv");
}

void Xlsx::save_csv(const std::string& path) {
  if (txt->Save(path)) {
    // Remembered so that abandon_output can delete the file if the run is cancelled later.
    written_csv.push_back(path);
  } else {
    save_result = base::kOutputCreateFailed;
  }
}

int Xlsx::abandon_output() {
  if (xlsx) {
    // Closed and released before the file is removed, so that the writer is finished with it by
    // then.
    xlsx->Close();
    xlsx.reset();
    utils::FileManager::remove_file(output_path);
  }
  for (const std::string& path : written_csv) utils::FileManager::remove_file(path);
  written_csv.clear();
  if (csv() && options.output_subdirectory && options.sheet_mode != kSheetPerDocument) {
    remove_temp_directory();  // it may lie in the output folder
    std::error_code error;  // a folder that still holds anything stays
    // Deletes a folder only when it is empty, and the error argument keeps a refusal from
    // throwing.
    std::filesystem::remove(file_manager.get_parent_directory(), error);
  }
  return base::kCancelled;
}

}  // namespace morvent::conversion::xlsx
