#pragma once

#include <vector>

#include "docx/line_fitting/docx_source_line_fitting.h"
#include "docx/line_fitting/paragraph_context.h"
#include "model/text_model.h"

namespace morvent::common {

// Fits an all-OCR paragraph. DOCX spans lose recognition's vertical alignment; with the OCR
// document font plan every format's lines get the plan's face and one shared size. For DOCX,
// with the plan's face, the right space then follows the recognised lines, near-black grey text
// is written black, each line's segments are fitted to the width of their recognised glyphs,
// wrapped lines are tracked so that Word breaks them where the page image does, plans are
// finalised, and a table-cell paragraph's left space leaves room for its closing lines.
void fit_ocr_paragraph_lines(std::vector<nimbel::common::TextLine>& lines, const nimbel::common::Rect& rect,
                             const font::ParagraphContext& context, float* left, float* right,
                             const LineFittingServices& services);

// The room of line `index` in Word: the available width (else the rectangle's) less the larger
// of the left space and the line's indent and less the right space; 0 when any is not finite.
float ocr_line_available_width(const nimbel::common::Rect& rect, const font::ParagraphContext& context,
                               const float* left, const float* right, std::size_t index);

}  // namespace morvent::common
