#pragma once

#include "analysis/paragraphs/tab_advance_predictor.h"
#include "model/text_object.h"

namespace morvent::core {

// The DOCX phase of the tab stops: OCR spans lose their tab marks; with split_explicit_gaps
// OCR gaps become span boundaries and a one-line paragraph's native spans are cut at internal
// jumps; the stops are cleared and rebuilt in twips from the spans that begin at a tab
// (explicit tabs, tab boundaries, or pen positions the predictor cannot reach).
void mark_docx_tab_stops(const nimbel::common::Rect& container, nimbel::common::TextObject& text,
                         const DocxTabAdvancePredictor* predictor, bool ocr_tab_gaps,
                         bool split_explicit_gaps);

}  // namespace morvent::core
