#pragma once

#include <vector>

#include "model/text_model.h"
#include "model/text_object.h"

// Pieces of a span cut by the paragraph passes: each keeps the span's attributes and a run of
// its chars.
namespace morvent::core {

// A copy of the span without chars, with an all-zero box and empty text; tab marks and inline
// overlays are kept unless `fresh`, which clears the tab flag, the tab count and the overlays.
// Callers cutting a span into many pieces make one such shell and copy it per piece.
nimbel::common::TextSpan empty_span_copy(const nimbel::common::TextSpan& span, bool fresh);
// Box := union of the chars' valid glyph boxes (all zero when none), char count := the number
// of chars, text rebuilt from the chars.
void seal_span_piece(nimbel::common::TextSpan& piece);
// Box := union of the valid span boxes (all zero when none).
void reset_line_box(nimbel::common::TextLine& line);
// Rectangle := union of the valid line boxes (all zero when none).
void reset_text_rect(nimbel::common::TextObject& text);

}  // namespace morvent::core
