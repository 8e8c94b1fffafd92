// OCR text passes over the whole document: running margin text, shared font sizes. The shared
// size engine is not part of this build: that pass reports it and leaves the OCR spans with the
// sizes recognition gave them.
#include "analysis/page_numbers/running_margin_spacing.h"
#include "pipeline/converter.h"
#include "model/vel_logger.h"

namespace morvent::common {

void Converter::normalize_ocr_running_margin_text() {
  conversion::common::normalize_ocr_running_margin_text(document.pages);
}

void Converter::resolve_ocr_shared_fontsizes(nimbel::common::Page& page) {
  if (!page.is_ocr_page) return;
  log_format(kLogDebug, "Shared OCR font sizes not available. page={}", page.number);
}

}  // namespace morvent::common
