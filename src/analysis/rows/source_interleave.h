#pragma once

#include <vector>

#include "model/text_model.h"

namespace morvent::utils {

// Appends the span's non-blank characters sorted by pen x; true when each has a source
// identity and a finite pen and their paint orders never decrease along x. False for OCR,
// tabbed, vertical, rotated or overlaid spans.
bool collect_monotonic_horizontal_source_chars(const nimbel::common::TextSpan& span,
                                               std::vector<const nimbel::common::Char*>& out);

// `b` was painted, and sits on the baseline, inside the gap between two neighbouring
// characters of `a`.
bool source_order_interleaves_horizontal_span_gap(const nimbel::common::TextSpan& a,
                                                  const nimbel::common::TextSpan& b);

}  // namespace morvent::utils
