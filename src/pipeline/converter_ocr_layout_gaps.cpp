// OCR layout-gap recovery of DOCX pages.
#include "pipeline/converter.h"
#include "model/vel_logger.h"

namespace morvent::common {

// Leaves the page as it is: a DOCX page read by OCR gets a debug line, and for other formats or
// pages it returns silently.
void Converter::recover_docx_ocr_layout_gaps(nimbel::common::Page& page,
                                             const std::vector<nimbel::common::Object>& /*objects*/) const {
  if (convert_type != nimbel::common::ConvertType::kDocx || !options.ocr || !page.is_ocr_page) return;
  log_format(kLogDebug, "OCR layout gap recovery not available. page={}", page.number);
}

}  // namespace morvent::common
