/*
 * The default pass hook writes the pass's number, for example 7 for kWrapFitting.
 */
#include "docx/line_fitting/line_fitting_core.h"

#include "model/vel_logger.h"

namespace morvent::common {

void LineFittingCore::on_docx_paragraph_pass(DocxParagraphPass pass) {
  log_format(kLogDebug, "DOCX paragraph pass {}", static_cast<int32_t>(pass));
}

}  // namespace morvent::common
