#pragma once

#include "font/ocr/ocr_document_font_plan.h"
#include "pipeline/ocr_source_line_registries.h"

namespace morvent::common {

// What a converter keeps of its OCR text across pages: the recognised code points of every OCR
// page read so far, the document font plan they choose, and the geometry of every OCR source line.
struct ConverterOcrState {
  font::OcrCodePointWeights codepoint_weights;
  font::OcrDocumentFontPlan font_plan;
  OcrSourceLineRegistries source_lines = make_ocr_source_line_registries();
};

}  // namespace morvent::common
