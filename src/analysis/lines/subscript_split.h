#pragma once

#include "model/text_model.h"

namespace morvent::utils {

// Cuts each span of the line that paints small glyphs below its dominant baseline right after
// a full-size glyph on that baseline (H2O as one run) into pieces; the low pieces carry the
// subscript flag. The line box does not change.
void split_mixed_baseline_subscripts(nimbel::common::TextLine& line);

// Characters a cut would separate from their shaping, joining or emoji sequence.
bool is_unsafe_subscript_split_character(wchar_t code_point);
bool span_has_unsafe_subscript_split_character(const nimbel::common::TextSpan& span);

// Character i - 1 is a full-size glyph on the dominant baseline that touches character i.
bool has_adjacent_dominant_baseline_host(const nimbel::common::TextSpan& span, unsigned i,
                                         float reference_height, float dominant_baseline,
                                         float baseline_tolerance);

}  // namespace morvent::utils
