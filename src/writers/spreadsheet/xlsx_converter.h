#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "pipeline/converter.h"
#include "writers/spreadsheet/vel_txt.h"
#include "writers/spreadsheet/vel_xlsx.h"
#include "writers/spreadsheet/xlsx_visual_markers.h"

namespace cv {
class Mat;
}

namespace morvent::conversion::xlsx {

// Objects a visual page creates for its layout; pointers into them stay valid while it lives.
struct VisualPageObjects {
  std::vector<nimbel::common::PageObject> page_figures;
  std::vector<nimbel::common::PageObject> captured_figures;
  std::vector<nimbel::common::PageObject> expanded;
};

// The XLSX and CSV converter: the analysed pages as one workbook, or as CSV files when
// `sheet_csv` is set. `sheet_mode` divides the output: 0 a sheet (CSV: a file) per table, 1 per
// page, 2 one for the document. The objects of each section's columns are written downwards
// from a cursor: a row per paragraph, list item or contents entry, a block of rows per table.
// When the document holds tables only the tables are written; otherwise its text is.
class Xlsx : public morvent::common::Converter {
 public:
  Xlsx(const std::string& input, const std::string& password, const std::string& output,
      const base::InternalConvertOptions& options);
  ~Xlsx() override;

  // 0; 1 when cancelled (the files this step wrote are removed); 8 or 9 when the workbook or a
  // CSV file cannot be written.
  int save_document() override;
  // Visual layout capture (xlsx_visual_capture.cpp): the page's background paths and fills,
  // coloured bands behind text found on its raster, and its raster when backgrounds show.
  void capture_page_paths_for_format(
      nimbel::common::Page& page, int page_index,
      const std::vector<base::PathSourceConsumptionEvent>* events,
      std::unique_ptr<base::PathSourceLineageLedger>&& ledger) override;
  // 1 when the group is kept here (background paths, a text marker, a rendered picture); 0
  // leaves it to the caller.
  int try_handle_path_group_for_format(nimbel::common::Page& page,
                                       const nimbel::common::PathGroup& group, int page_index,
                                       int path_index,
                                       const std::vector<nimbel::common::Object>& regions) override;

  // Keeps only the tables of a page: other objects, emptied columns and sections, loose images.
  static void filter_page_content(nimbel::common::Page& page);
  // Puts the page's header objects in a section before its first one and its footer objects
  // in a section after its last one, one column per object.
  static void process_page_header_footer(nimbel::common::Page& page);
  // Moves the objects of the page's floating frames (turned text, annotations, text frames)
  // into a section after its last one, one column per frame, so that they are written too.
  static void process_page_frames(nimbel::common::Page& page);
  // Moves each loose page image into the first column where it overlaps no object, before the
  // first object below it; images that find no column stay loose.
  static void process_page_image(nimbel::common::Page& page);
  // Horizontal and vertical picture scale showing an image at 1.5 pixels per page point.
  static std::pair<double, double> get_xlsx_image_scale(const nimbel::common::ImageObject& image);

  // Pages are laid out on a grid of cells that follows their geometry: XLSX in sheet mode 1
  // or 2 with `sheet_visual_layout`; the document variant is sheet mode 2.
  bool use_visual_layout() const;
  bool use_visual_document_layout() const;

 protected:
  // Sheet modes: a sheet (CSV: a file) per table, per page, or one for the document.
  static constexpr int kSheetPerTable = 0;
  static constexpr int kSheetPerPage = 1;
  static constexpr int kSheetPerDocument = 2;

  // Object arrangement (xlsx_object_arrangement.cpp).
  // Writes one section's columns side by side; returns the lowest row reached.
  int make_multi_column(std::vector<nimbel::common::Column>& columns);
  void make_page_objects(std::vector<nimbel::common::PageObject>& objects,
                         const nimbel::common::Rect& column_rect);
  // Row heights in points the object adds.
  std::vector<float> get_object_height(const nimbel::common::PageObject& object);
  void make_table(nimbel::common::TableObject* table);
  void make_list(nimbel::common::ListObject* list);
  void make_catalogue(nimbel::common::CatalogueObject* catalogue);
  // Applies the pending row heights and column widths to the sheet and resets the cursor.
  void process_layout();
  // Widens the pending table column widths from the table numbered `table_index`.
  void update_table_col_width();

  // Visual layout (xlsx_visual_page.cpp): writes the page from sheet row `start_row` on the
  // grid of its own column boundaries, or of the document's when given with two or more
  // values; returns the number of sheet rows it used. Consumes the page's captured lists.
  unsigned int make_visual_page(nimbel::common::Page& page, int page_index, int start_row,
                                const std::vector<float>* document_x_boundaries);
  // Column boundaries shared by all pages of sheet mode 2; empty with fewer than two pages.
  std::vector<float> make_visual_document_x_boundaries();

  int current_row = 0;
  int current_col = 0;
  int col_base = 0;
  int max_col = 0;
  int sheet_index = 1;
  int table_index = 1;
  int current_page = 0;
  float line_gap = 6.0f;
  std::string sheet_prefix;
  std::vector<float> object_col_widths;
  std::vector<float> table_col_widths;
  std::vector<float> row_heights;
  // Per page (by index) for the visual layout: background paths and fills, rendered line art
  // and other path groups, text markers, and the page raster.
  std::vector<std::vector<nimbel::common::PathObject>> captured_paths;
  std::vector<std::vector<nimbel::common::Fill>> captured_fills;
  std::vector<std::vector<nimbel::common::ImageObject>> line_art_images;
  std::vector<std::vector<nimbel::common::ImageObject>> path_group_images;
  std::vector<std::vector<XlsxVisualTextMarker>> text_markers;
  std::vector<nimbel::common::ImageObject> page_rasters;
  std::unique_ptr<veltxt::VELTxt> txt;
  std::unique_ptr<velxlsx::VELXlsx> xlsx;

 private:
  // The sheet name prefix of a sheet mode: "Page", "Sheet", or "Table" for every other mode.
  static std::string prefix_for(int sheet_mode);
  bool csv() const { return options.sheet_csv; }
  void append_sheet(int number);
  void write_text_row(const nimbel::common::TextObject& text);
  void merge_over_table_columns(const nimbel::common::PageObject& object);
  void widen_object_columns(const nimbel::common::PageObject& object);
  void write_object(nimbel::common::PageObject& object, const nimbel::common::Rect& column_rect);
  void finish_table();
  // Writes the CSV buffer to `path`; a failure is kept for the result.
  void save_csv(const std::string& path);
  // The CSV file named after the input's stem and `suffix`, with the "(n)" counter.
  std::string csv_path(const std::string& suffix) const;
  int save_pages();
  // Writes one page of the visual layout; sheet mode 2 moves the running row past it.
  void save_visual_page(nimbel::common::Page& page, int page_index, int& running_row,
                        const std::vector<float>& document_x_boundaries);
  // The page objects the visual layout writes, figures of the page's images and its captured
  // pictures, and contents split into paragraphs, joined where pictures overlap, in stacking
  // and reading order. Points into `owned`.
  std::vector<nimbel::common::PageObject*> gather_visual_objects(nimbel::common::Page& page,
                                                                 int page_index,
                                                                 VisualPageObjects& owned);
  // The page raster for joining overlapping pictures: its captured entry, else its own image.
  cv::Mat visual_page_raster(const nimbel::common::Page& page, int page_index) const;
  // A list's items or a contents object's entries one per row from (row, col).
  void write_visual_entries(const nimbel::common::PageObject& object, int row, int col);
  // Gives every per-page list of the visual layout an entry for `page_index`.
  void reserve_capture_entries(int page_index);
  // Coloured bands behind the text of an image-backed page, found on its raster.
  void capture_raster_backgrounds(const nimbel::common::Page& page, const cv::Mat& raster,
                                  std::vector<nimbel::common::Fill>& fills) const;
  // Removes what this step wrote, and the output sub-folder it made when left empty.
  int abandon_output();

  std::vector<std::string> written_csv;
  int save_result = 0;
};

}  // namespace morvent::conversion::xlsx
