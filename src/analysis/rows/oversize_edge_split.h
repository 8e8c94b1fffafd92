#pragma once

#include <vector>

#include "model/text_model.h"

namespace morvent::utils {

// Splits off a single glyph more than 1.8 times the median glyph height standing first or
// last among the visible characters: [edge, rest] when it leads, [rest, edge] when it trails;
// empty when the span is not cut.
std::vector<nimbel::common::TextSpan> split_oversize_edge_char(
    const nimbel::common::TextSpan& span);

}  // namespace morvent::utils
