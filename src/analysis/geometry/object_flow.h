#pragma once

#include <vector>

#include "model/enums.h"
#include "model/text_model.h"

namespace morvent::utils {

// Reading direction and order of spans and lines when text objects are merged.

// The span's own orientation when set, else that of its box (limits 1.6 and 0.625, sides of
// at least 10 pt).
nimbel::common::Orientation resolve_span_orientation_for_object_merge(
    const nimbel::common::TextSpan& span);
// Whether a group of spans reads horizontally: the majority of their orientations, on a tie
// the shape of their union box (horizontal unless clearly tall).
bool resolve_line_is_horizon_for_object_merge(const std::vector<nimbel::common::TextSpan>& spans);
// The same over lines with spans, by their horizontal flags.
bool resolve_object_is_horizon_for_object_merge(const std::vector<nimbel::common::TextLine>& lines);
// Reading order: horizontal lines on one line by left edge, else top to bottom; vertical lines
// in one column top to bottom, else columns right to left.
bool line_less_for_object_merge(const nimbel::common::TextLine& a,
                                const nimbel::common::TextLine& b, bool horizontal);
// Orders spans in place: on one line by left edge, else by top (horizontal); in one column by
// top, else by left edge (vertical). Stable, and safe for the tolerance-based comparison.
void sort_spans(std::vector<nimbel::common::TextSpan>& spans, bool horizontal);

}  // namespace morvent::utils
