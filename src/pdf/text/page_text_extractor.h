#pragma once

#include "model/result_type.h"
#include "pdf/engine/pdfium_api.h"

#include <optional>
#include <vector>

namespace morvent::base {

// For each character index of the thread's current text page, the text object that painted
// it (null when none). Filled by text extraction, read and emptied by the source-order step.
std::vector<engine::FPDF_PAGEOBJECT>& current_text_char_source_objects();

// Orders spans line by line (top to bottom), left to right within a line. Lines are formed
// first, so the order is a strict weak ordering even where same-line tests are not transitive.
void sort_spans(std::vector<nimbel::common::TextSpan>& spans);

// Cuts an unrotated, not garbled span wherever a char starts more than 10 points right of
// the previous char's end; returns the pieces after the first (the span keeps the first).
std::vector<nimbel::common::TextSpan> split_span_at_gaps(nimbel::common::TextSpan& span);

// Moves a trailing hyphen of a span of several chars into a span of its own.
std::optional<nimbel::common::TextSpan> split_hyphen(nimbel::common::TextSpan& span);

// Merges fake-bold duplicates (the same visible text twice on one line, both at least 15
// points wide; the wider keeps the union, the other gets a zero box) and trims overlaps.
// Spans must be sorted.
void merge_duplicate_spans(std::vector<nimbel::common::TextSpan>& spans);

}  // namespace morvent::base
