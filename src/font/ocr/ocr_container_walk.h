#pragma once

#include "font/ocr/ocr_line_ref.h"
#include "font/ocr/ocr_line_sampling.h"
#include "model/page.h"

namespace font {

// Measures the OCR lines of a page in a fixed container order: sections and columns, FAT
// objects, the page's own objects, then headers and footers. Each line gets the id of the
// source container it shares a size with: 1 for every body paragraph, a title id per object
// vector or FAT object, one id per list level of a list run or DOCX list chain, a fresh id for
// anything else. Table cells are not measured.
OcrLineBuckets collect_ocr_page_line_refs(nimbel::common::Page& page, const OcrLineSampling& sampling);

}  // namespace font
