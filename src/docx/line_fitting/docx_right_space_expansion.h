#pragma once

#include "docx/line_fitting/docx_paragraph_fit.h"
#include "docx/line_fitting/docx_run_measures.h"

// A left-aligned or justified paragraph's right indent is measured from the source. A fitted
// line may still be predicted wider in Word than the room it leaves, or fill it so exactly that
// Word's own rounding wraps it early: the indent is lowered just enough for the widest line and
// a little slack, as long as no wrapped line then takes in the next line's first word.
namespace morvent::common {

// A left-aligned, justified or undetermined body paragraph of two or more lines with a right
// indent and room to fill; not a list marker, text frame, header or footer.
bool expands_right_space(const DocxParagraphFit& fit);
// `run_widths` holds a measurement record per line (those the wrap sweeps left, or empty ones).
void expand_right_space_for_wide_lines(DocxParagraphFit& fit, DocxParagraphRunWidths& run_widths);

}  // namespace morvent::common
