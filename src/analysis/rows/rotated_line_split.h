#pragma once

#include <vector>

#include "model/text_model.h"

namespace morvent::utils {

// The pieces of a rotated span whose glyphs stand on two or more parallel lines, in order
// across the lines; empty when the span is not cut. Every character lands in a piece: one
// that cannot be projected joins the first line.
std::vector<nimbel::common::TextSpan> split_rotated_span_by_projected_lines(
    const nimbel::common::TextSpan& span);

}  // namespace morvent::utils
