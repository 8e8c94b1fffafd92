#pragma once

#include <vector>

#include "docx/line_fitting/docx_source_line_fitting.h"
#include "docx/line_fitting/paragraph_context.h"
#include "model/geometry.h"
#include "model/text_model.h"

namespace morvent::common {

// Sizes the lines of a paragraph of recognised text: every line gets the document's OCR face and
// a size from its source ink (DOCX lines outside table cells keep the median of their sizes),
// then the paragraph's lines share one size that fits their source widths and, in a table cell,
// the cell's height. Without an OCR font plan the lines keep what recognition gave them.
void fit_ocr_line_sizes(std::vector<nimbel::common::TextLine>& lines, const nimbel::common::Rect& rect,
                        const font::ParagraphContext& context, const LineFittingServices& services);

}  // namespace morvent::common
