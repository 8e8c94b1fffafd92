// The document's OCR font plan: the recognised code points are counted page by page, and once
// every page is read they choose the one face the OCR text is written with; characters that face
// shows only through their compatibility parts are replaced by those parts.
#include "docx/line_fitting/ocr_compatibility_code_points.h"
#include "font/font_adjuster.h"
#include "font/ocr/ocr_document_font_plan.h"
#include "font/ocr_latin_default.h"
#include "model/vel_logger.h"
#include "pipeline/converter.h"
#include "pipeline/converter_ocr_state.h"

namespace morvent::common {
namespace {

using nimbel::common::Page;
using nimbel::common::TextSpan;

bool is_line_control(uint32_t cp) { return cp == 0 || cp == 0x09 || cp == 0x0A || cp == 0x0D; }

void count_span_code_points(const std::vector<TextSpan>& spans, font::OcrCodePointWeights& weights,
                            uint64_t first_source_line = 0) {
  for (const TextSpan& span : spans) {
    if (!span.is_ocr || span.source_line_id < first_source_line) continue;
    for (const auto& c : span.chars) {
      if (!is_line_control(c.code_point)) weights[c.code_point] += 1.0f;
    }
  }
}

// The OCR spans the page still holds are bound to the plan's face, Latin-only ones to the
// Latin face when the plan's face is designed for East Asian text.
void bind_ocr_spans(std::vector<TextSpan>& spans, const nimbel::common::FontInfo& face,
                    const nimbel::common::FontInfo* latin) {
  for (TextSpan& span : spans) {
    if (!span.is_ocr) continue;
    const nimbel::common::FontInfo* chosen = font::FontAdjuster::is_latin_only_ocr_span(span) ? latin : &face;
    if (chosen != nullptr) font::FontAdjuster::bind_resolved_font_plan_identity(span, *chosen);
  }
}

}  // namespace

void Converter::count_ocr_code_points(const std::vector<TextSpan>& spans, uint64_t first_source_line) {
  count_span_code_points(spans, ocr_state_->codepoint_weights, first_source_line);
}

void Converter::resolve_ocr_document_font_plan() {
  if (convert_type == nimbel::common::ConvertType::kSearchablePdf) {
    ocr_state_->font_plan = {};
    ocr_state_->font_plan.requested_language = options.ocr_language_count >= 1 ? options.ocr_languages[0] : 0;
    return;
  }
  const int32_t language = ocr_languages_given ? options.ocr_languages[0] : font::kOcrLanguageAuto;
  font::OcrCodePointWeights weights = ocr_state_->codepoint_weights;
  for (const Page& page : document.pages) {
    count_span_code_points(page.spans, weights);
    count_span_code_points(page.rotated_spans, weights);
  }
  font::OcrDocumentFontPlan& plan = ocr_state_->font_plan;
  plan = font::resolve_ocr_document_font_plan(language, weights);
  log_format(kLogDebug, "OCR document font plan: language={} resolved={} family={} reason={} coverage={}",
             language, plan.resolved_language, plan.family, plan.reason, plan.coverage);
  const font::OcrCompatibilitySubstitutions substitutions =
      font::resolve_ocr_compatibility_substitutions(plan.physical_face_id, weights);
  if (!substitutions.empty()) {
    for (Page& page : document.pages) normalize_page_ocr_compatibility_units(page, substitutions);
  }
  const nimbel::common::FontInfo* face = ocr_document_face();
  if (face == nullptr) {
    if (!weights.empty()) log_format(kLogDebug, "No OCR document font face; OCR spans keep their own fonts.");
    return;
  }
  const nimbel::common::FontInfo* latin =
      font::FontAdjuster::is_cjk_designed_face(*face) ? font::ocr_latin_default_face() : face;
  for (Page& page : document.pages) {
    bind_ocr_spans(page.spans, *face, latin);
    bind_ocr_spans(page.rotated_spans, *face, latin);
  }
}

const nimbel::common::FontInfo* Converter::ocr_document_face() const {
  return options.ocr ? font::ocr_plan_face(ocr_state_->font_plan) : nullptr;
}

const font::OcrDocumentFontPlan& Converter::ocr_font_plan() const { return ocr_state_->font_plan; }

}  // namespace morvent::common
