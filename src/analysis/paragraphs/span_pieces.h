#pragma once

#include <iterator>
#include <utility>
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

// Replaces every span of the line by the pieces `cut` gives for it (no piece keeps the span)
// and then, when a span was replaced, resets the line's box from its spans.
template <typename Cut>
void replace_spans_with_pieces(nimbel::common::TextLine& line, Cut cut) {
  std::vector<nimbel::common::TextSpan> spans;
  spans.reserve(line.spans.size());
  bool replaced = false;
  for (nimbel::common::TextSpan& span : line.spans) {
    std::vector<nimbel::common::TextSpan> pieces = cut(span);
    if (pieces.empty()) {
      spans.push_back(std::move(span));
    } else {
      replaced = true;
      std::move(pieces.begin(), pieces.end(), std::back_inserter(spans));
    }
  }
  line.spans = std::move(spans);
  if (replaced) reset_line_box(line);
}

}  // namespace morvent::core
