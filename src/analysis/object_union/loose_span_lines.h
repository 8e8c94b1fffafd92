#pragma once

#include <vector>

#include "model/path_records.h"
#include "model/text_model.h"

namespace morvent::core {

// Lines of loose spans (consumed). Spans of one OCR detection (same source-line id, else same
// source-font handle) form exactly one line however far apart they lie; the other spans go
// through the source-flow line builder, rows kept apart by the line segments, with `snapshot`
// (else the spans themselves) as the paint-order reference. Detection lines come last.
std::vector<nimbel::common::TextLine> build_unmatched_text_lines(
    std::vector<nimbel::common::TextSpan>& spans, const std::vector<nimbel::common::PathObject>& line_segments,
    const std::vector<nimbel::common::TextSpan>* snapshot);

}  // namespace morvent::core
