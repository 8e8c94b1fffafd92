#pragma once

#include "model/text_model.h"

namespace morvent::utils {

// Merges each span into the span before it when both carry the same style and follow each
// other closely along the line; OCR spans, spans at a tab stop and spans turned differently
// start a new target. Spans a word gap apart keep a space between them in the merged span.
// Emptied spans stay in the line for the caller to remove.
void merge_same_style_spans(nimbel::common::TextLine& line, bool has_vertical_span);

}  // namespace morvent::utils
