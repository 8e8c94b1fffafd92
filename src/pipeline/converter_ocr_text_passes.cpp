// OCR text passes over the whole document: running margin text, shared font sizes. Their
// engines are not part of this build: the passes report that and leave the OCR spans with the
// fonts and sizes recognition gave them.
#include "pipeline/converter.h"
#include "model/vel_logger.h"

namespace morvent::common {

void Converter::normalize_ocr_running_margin_text() {
  if (!options.ocr) return;
  log_format(kLogDebug, "OCR running margin text repair not available. pages={}", document.pages.size());
}

void Converter::resolve_ocr_shared_fontsizes(nimbel::common::Page& page) {
  if (!page.is_ocr_page) return;
  log_format(kLogDebug, "Shared OCR font sizes not available. page={}", page.number);
}

}  // namespace morvent::common
