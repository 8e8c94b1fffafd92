#pragma once

#include "font/ocr/ocr_line_sampling.h"
#include "font/ocr/ocr_source_line_tables.h"
#include "model/page.h"

namespace font {

// One shared font size for the OCR lines of a DOCX page that belong together: every eligible
// line is measured against its source geometry, lines of one style are grouped by the sizes
// their source boxes and widths admit, each group is fitted to one size, and list markers then
// take the size of their item's text. `pixel_size` is the page raster's points per pixel (the
// measuring tolerance). True when a span's size changed.
bool unify_docx_ocr_visual_scale_fontsize(nimbel::common::Page& page, const OcrSourceLineTables& tables,
                                          float pixel_size, OcrLineAdvance line_advance);

}  // namespace font
