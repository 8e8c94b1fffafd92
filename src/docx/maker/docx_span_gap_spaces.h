#pragma once

#include "model/text_model.h"

namespace morvent::conversion::docx {

// Flowing text loses the source's horizontal gaps: two spans of a line that the source sets a
// word gap apart, with no blank at their boundary, would run together in Word ("2Installation").
// Appends a space to the first span of every such pair of the line.
void add_docx_span_gap_spaces(nimbel::common::TextLine& line);
// True when add_docx_span_gap_spaces would change the line.
bool has_docx_span_gap_space(const nimbel::common::TextLine& line);

}  // namespace morvent::conversion::docx
