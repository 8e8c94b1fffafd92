#pragma once

#include <vector>

#include "font/ocr/ocr_source_line_tables.h"
#include "model/page.h"

namespace font {

// One size per group of OCR body lines across the document: plain horizontal OCR lines are
// banded by the height of their source lines, bands of similar sizes form clusters, and each
// cluster takes the half-point size next to its median that the line advance supports or that
// fits the lines' source widths best. Header and footer text is left alone. True when a span's
// size changed.
bool unify_docx_ocr_body_fontsize_by_height(std::vector<nimbel::common::Page>& pages,
                                            const OcrSourceLineTables& tables);

}  // namespace font
