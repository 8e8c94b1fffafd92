#pragma once

#include "font/ocr/ocr_document_font_plan.h"
#include "font/ocr/ocr_source_line_tables.h"
#include "font/ocr/ocr_text_target.h"
#include "model/text_model.h"

namespace font {

// Gives an OCR text line its output face, font size, scale and spacing. An invisible text layer
// takes a fixed family per OCR language, a size fitted to the line box and the
// rest of the width as spacing; every other format takes the document plan's face (Arial for
// Latin-only lines) and one size from the ink of the source lines. With `median_flag` the line
// keeps the median of its spans' sizes. A line no face can be chosen for is left unchanged.
void adjust_ocr_textline(nimbel::common::TextLine& line, const OcrTextTarget& target,
                         const OcrDocumentFontPlan& plan, const OcrSourceLineTables& tables, bool median_flag);

// The searchable PDF's spacing of each span: what is left of the span's extent along the line
// beside its natural width at its size, shared by its characters (a single-character span
// before another reaches to the next span's start). A missing advance counts as the size; a
// span without characters gets 0.
void spread_searchable_ocr_spacing(nimbel::common::TextLine& line, const nimbel::common::FontInfo& face,
                                   bool horizontal);

}  // namespace font
