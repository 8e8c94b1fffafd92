// The body font size of a DOCX document's OCR text, decided once over all pages from the
// heights of its source lines.
#include "docx/line_fitting/ocr_body_fontsize_by_height.h"
#include "model/vel_logger.h"
#include "pipeline/converter.h"

namespace morvent::common {

void Converter::unify_docx_ocr_body_fontsize_by_height() {
  const bool changed = font::unify_docx_ocr_body_fontsize_by_height(document.pages, ocr_source_line_tables());
  log_format(kLogDebug, "OCR body font size by line height: changed={} pages={}", changed, document.pages.size());
}

}  // namespace morvent::common
