#pragma once

#include "model/text_model.h"

#include <vector>

namespace morvent::utils {

// Orders extracted spans line by line (top to bottom), left to right within a line. Lines are
// formed first, so the order is a strict weak ordering even where same-line tests are not
// transitive.
void sort_spans(std::vector<nimbel::common::TextSpan>& spans);

// Merges fake-bold duplicates (the same visible text twice on one line, both at least 15
// points wide; the wider keeps the union, the other gets a zero box) and trims overlaps.
// Spans must be sorted.
void merge_duplicate_spans(std::vector<nimbel::common::TextSpan>& spans);

// Removes spans whose box is not a valid rectangle (the zeroed duplicates among them).
void remove_invalid_spans(std::vector<nimbel::common::TextSpan>& spans);

}  // namespace morvent::utils
