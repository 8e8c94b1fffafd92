#pragma once

#include "model/text_object.h"

namespace morvent::core {

// Cuts the OCR spans of a paragraph at their layout gaps for DOCX tab detection: a tab (or a
// space marked as an OCR tab) becomes a span boundary carrying the tab marks, every other
// space becomes a span of its own. Changed lines get their box from their spans; the
// paragraph's rectangle is always reset to the union of its line boxes. Null is ignored.
void split_docx_explicit_ocr_layout_gaps(nimbel::common::TextObject* text);

}  // namespace morvent::core
