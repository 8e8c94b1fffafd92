// DOCX preparation passes across pages: list chains and inline annotation symbols. They are not
// part of this build: the passes report that, lists stay unchained (each is numbered on its own)
// and annotation symbols stay where layout put them.
#include "pipeline/converter.h"
#include "model/vel_logger.h"

namespace morvent::common {

void Converter::assign_docx_list_chain_ids(bool second_pass) {
  log_format(kLogDebug, "DOCX list chains not available. second_pass={}", second_pass);
}

void Converter::inline_docx_annotation_symbol_controls(nimbel::common::Page& page) {
  log_format(kLogDebug, "Inline annotation symbols not available. page={}", page.number);
}

}  // namespace morvent::common
