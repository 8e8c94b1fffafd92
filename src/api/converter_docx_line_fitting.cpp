// Converter steps of the DOCX line fitting. The fitting engine (span font plans, font-pair width
// scales, per-line run fitting) is not part of this build: the steps report that and leave the
// spans with the fonts, sizes and scales that extraction and layout gave them.
#include "api/converter.h"
#include "model/vel_logger.h"

namespace morvent::common {

bool Converter::resolve_document_text_span_fonts(bool final_plan) {
  log_format(kLogDebug, "Document span font plan not available; spans keep their own fonts. final={}", final_plan);
  return true;
}

void Converter::collect_docx_font_pair_widths(const nimbel::common::Page& page) {
  if (convert_type != nimbel::common::ConvertType::kDocx) return;
  log_format(kLogDebug, "Font-pair width samples not available. page={}", page.number);
}

void Converter::finalize_docx_font_pair_scales() {
  log_format(kLogDebug, "Font-pair width scales not available; {} font pair(s) keep their own scale.",
             font_pair_width_samples.size());
}

void Converter::process_textline_layout(nimbel::common::Page& page) {
  log_format(kLogDebug, "Text line fitting not available. page={}", page.number);
}

}  // namespace morvent::common
