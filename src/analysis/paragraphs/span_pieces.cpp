/*
 * Makes the shells that span cutting fills with chars, and recomputes boxes from the bottom up:
 * pieces from chars, lines from spans, the paragraph from lines.
 */
#include "analysis/paragraphs/span_pieces.h"

#include "model/span_text.h"
#include "model/text_geometry.h"

namespace morvent::core {

using nimbel::common::Char;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;
using nimbel::common::text_geometry::union_of_boxes;

TextSpan empty_span_copy(const TextSpan& span, bool fresh) {
  TextSpan piece(span, nimbel::common::kWithoutContent);
  piece.rect = {};
  if (fresh) {
    piece.is_split_piece = false;
    piece.tab_count = 0;
    piece.clear_leading_tab();
  } else {
    piece.overlays = span.overlays;
  }
  return piece;
}

// Call this once the chars are final: box, count and text are snapshots, and a char added later is
// missing from all three.
void seal_span_piece(TextSpan& piece) {
  piece.rect = union_of_boxes(piece.chars, [](const Char& c) { return c.box; });
  piece.char_count = static_cast<int32_t>(piece.chars.size());
  utils::set_span_text(piece);
}

void reset_line_box(TextLine& line) {
  line.rect = union_of_boxes(line.spans, [](const TextSpan& s) { return s.rect; });
}

void reset_text_rect(nimbel::common::TextObject& text) {
  text.rect = union_of_boxes(text.lines, [](const TextLine& l) { return l.rect; });
}

}  // namespace morvent::core
