#pragma once

#include <vector>

#include "model/text_model.h"

namespace morvent::utils {

// Orders spans by baseline (a span without one borrows the mean baseline of its source text
// objects), then left; spans of one row then move in front of neighbours further right.
void sort_source_flow_spans_in_visual_order(std::vector<nimbel::common::TextSpan>& spans);
// Rows of tops within 5 pt, left to right inside a row, then the source-order restore.
void sort_spans_in_visual_order(std::vector<nimbel::common::TextSpan>& spans);
// Overlapping spans of one row are put back into the order of their source page objects.
void restore_source_order_for_overlapping_spans(std::vector<nimbel::common::TextSpan>& spans);

}  // namespace morvent::utils
