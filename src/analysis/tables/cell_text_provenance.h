#pragma once

#include "model/span_measures.h"
#include "model/text_model.h"

namespace morvent::core {

// Text read from the document itself; OCR text (recognised from pixels) has no source.
inline bool has_source_provenance(const nimbel::common::TextSpan& span) {
  return !utils::has_ocr_layout_provenance(span);
}

}  // namespace morvent::core
