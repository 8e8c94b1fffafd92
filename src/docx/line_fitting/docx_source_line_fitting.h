#pragma once

#include <cstdint>
#include <vector>

#include "docx/line_fitting/docx_font_pair_scales.h"
#include "docx/line_fitting/docx_paragraph_word_widths.h"
#include "docx/line_fitting/docx_plan_measures.h"
#include "docx/line_fitting/paragraph_context.h"
#include "docx/lists/docx_list_marker_evidence.h"
#include "font/font_adjuster.h"
#include "font/ocr/ocr_document_font_plan.h"
#include "font/ocr/ocr_source_line_tables.h"
#include "model/enums.h"
#include "model/geometry.h"
#include "model/text_model.h"

namespace font {
class FontManager;
}  // namespace font

// The source road of a paragraph's line fitting: every run measured with the face Word lays it
// out with and fitted (horizontal scale, character spacing) to its source width, line by line,
// then the paragraph's post-fit spacing passes.
namespace morvent::common {

// What the converter lends the fitting of one paragraph.
struct LineFittingServices {
  nimbel::common::ConvertType type = nimbel::common::ConvertType::kDocx;
  const font::FontManager* fonts = nullptr;
  font::FontAdjuster* adjuster = nullptr;      // the document's; a default one when null
  const FontPairScales* shared_scales = nullptr;  // the document's font-pair scales
  int32_t hanging_punctuation_decision = -1;
  core::DocxListMarkerEvidenceTable* marker_evidence = nullptr;  // the document's list marker geometry
  const font::OcrDocumentFontPlan* ocr_plan = nullptr;  // the document's; null without OCR
  font::OcrSourceLineTables ocr_source_lines;
  // The face of the document's OCR text; none without an OCR document font plan.
  const nimbel::common::FontInfo* ocr_document_face = nullptr;
  DocxPlanMeasures* plan_measures = nullptr;  // the document's; each paragraph its own when null
  DocxParagraphWordWidths* word_widths = nullptr;  // the document's; each paragraph its own when null
};

// Fits the lines of a paragraph that is not all-OCR; `shared_samples` lets it use the
// document's font-pair scales and sample its own spans. `left` and `right` (either may be null)
// are the paragraph's indents, limited to the measured boundary gaps for DOCX.
void fit_source_paragraph_lines(std::vector<nimbel::common::TextLine>& lines, const nimbel::common::Rect& rect,
                                const font::ParagraphContext& context, float* left, float* right,
                                const LineFittingServices& services, bool shared_samples);

}  // namespace morvent::common
