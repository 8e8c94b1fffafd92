#pragma once

#include <vector>

#include "model/text_model.h"

namespace morvent::utils {

// Groups spans sorted by rows into visual rows, in order: a span joins the current row when
// it shares the row's visual row (or continues its last span along a common rotation), is
// turned like that span, and does not sink a whole line away; with docx, spans with OCR
// provenance also need every row span to accept them.
std::vector<std::vector<nimbel::common::TextSpan>> walk_visual_rows(
    const std::vector<nimbel::common::TextSpan>& spans, bool docx);

}  // namespace morvent::utils
