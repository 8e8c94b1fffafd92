#pragma once

#include <cstdint>

namespace morvent::utils {

// The conversion options page analysis reads, as the converter corrected them for its format.
struct AnalysisOptions {
  bool ai_table = false;  // tables by the AI table model or the host's table service
  bool ocr = false;  // text recognition on
  bool extract_images = false;  // the pages' images are extracted
  bool page_image_mode = false;  // every page is treated as image-backed
  bool image_layer = false;  // searchable PDF and OFD keep the rendered page under the text
  bool formula = false;  // formula regions are prepared as images
  bool sheet_visual_layout = false;  // the spreadsheet mirrors the page's visual layout
  bool sheet_csv = false;  // the spreadsheet output is CSV text
  std::int32_t sheet_mode = 0;  // 0 a worksheet per table, 1 per page, 2 one for the document

  // A worksheet laid out like its pages: visual layout, not CSV, a sheet per page or one sheet.
  bool visual_sheet() const { return sheet_visual_layout && !sheet_csv && (sheet_mode == 1 || sheet_mode == 2); }
  // Every page is image-backed and its images are extracted.
  bool image_backed_pages() const { return extract_images && page_image_mode; }
  // Recognised text over image-backed pages.
  bool image_backed_ocr() const { return ocr && image_backed_pages(); }
};

}  // namespace morvent::utils
