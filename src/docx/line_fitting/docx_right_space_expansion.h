#pragma once

#include "docx/line_fitting/docx_paragraph_fit.h"

// A left-aligned paragraph's right indent is measured from the source. A fitted line may still
// be predicted wider in Word than the room it leaves, and Word would wrap that line early: the
// indent is lowered just enough for the widest line, as long as no wrapped line then takes in
// the next line's first word.
namespace morvent::common {

// A left-aligned or undetermined body paragraph of two or more lines with a right indent and
// room to fill; not a list marker, text frame, header or footer.
bool expands_right_space(const DocxParagraphFit& fit);
void expand_right_space_for_wide_lines(DocxParagraphFit& fit);

}  // namespace morvent::common
