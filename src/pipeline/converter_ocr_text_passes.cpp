// OCR text passes over the whole document: running margin text, shared font sizes.
#include "analysis/geometry/line_advance.h"
#include "analysis/page_numbers/running_margin_spacing.h"
#include "font/ocr/ocr_visual_scale_fontsize.h"
#include "model/vel_logger.h"
#include "pipeline/converter.h"

namespace morvent::common {

void Converter::normalize_ocr_running_margin_text() {
  conversion::common::normalize_ocr_running_margin_text(document.pages);
}

// Works on one page and does nothing unless the output is DOCX. An image scale that is not above
// zero is replaced by 1, so the size pass gets a positive pixel size. Line geometry comes from the
// converter's source-line tables, and the line advance is passed as a callback.
void Converter::resolve_ocr_shared_fontsizes(nimbel::common::Page& page) {
  if (convert_type != nimbel::common::ConvertType::kDocx) return;
  const float pixel_size = page.image_scale > 0.0f ? page.image_scale : 1.0f;
  const bool changed = font::unify_docx_ocr_visual_scale_fontsize(page, ocr_source_line_tables(), pixel_size,
                                                                  &utils::resolve_docx_box_line_advance);
  log_format(kLogDebug, "Shared OCR font sizes: page={} changed={}", page.number, changed);
}

}  // namespace morvent::common
