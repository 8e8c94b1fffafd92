// OCR text passes over the whole document: the document's OCR font face, running margin text,
// shared font sizes. The font face and size engines are not part of this build: those passes
// report that and leave the OCR spans with the fonts and sizes recognition gave them.
#include "analysis/page_numbers/running_margin_spacing.h"
#include "pipeline/converter.h"
#include "model/vel_logger.h"

namespace morvent::common {

void Converter::resolve_ocr_document_font_plan() {
  // The language is the one the converter set up for recognition (the caller's first, else English).
  log_format(kLogDebug, "OCR document font plan not available; OCR spans keep their own fonts. language={}",
             options.ocr_languages[0]);
}

void Converter::normalize_ocr_running_margin_text() {
  conversion::common::normalize_ocr_running_margin_text(document.pages);
}

void Converter::resolve_ocr_shared_fontsizes(nimbel::common::Page& page) {
  if (!page.is_ocr_page) return;
  log_format(kLogDebug, "Shared OCR font sizes not available. page={}", page.number);
}

void Converter::unify_docx_ocr_body_fontsize_by_height() {
  log_format(kLogDebug, "OCR body font size by line height not available. pages={}", document.pages.size());
}

}  // namespace morvent::common
