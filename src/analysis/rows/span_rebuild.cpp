/*
 * Brings a span's derived fields back in line with its characters after these were replaced. A new
 * piece starts as a copy of its span, so the fields not rebuilt here carry over.
 */
#include "analysis/rows/span_rebuild.h"

#include <utility>

#include "model/span_text.h"

namespace morvent::utils {
namespace {

// The smallest non-negative index, or -1 without one: -1, 7, 4 gives 4.
int first_source_page_object_index(const nimbel::common::TextSpan& span) {
  int first = -1;
  for (const nimbel::common::Char& c : span.chars) {
    if (c.char_index >= 0 && (first < 0 || c.char_index < first)) first = c.char_index;
  }
  return first;
}

}  // namespace

void finalize_source_flow_span(nimbel::common::TextSpan& span) {
  span.text.clear();
  span.source_index = first_source_page_object_index(span);
  span.cleanup(false);
  // Runs last, since cleanup may reorder the characters the text is built from.
  set_span_text(span);
}

bool is_retained_piece(const nimbel::common::TextSpan& piece) {
  return !piece.chars.empty() && piece.rect.valid();
}

nimbel::common::TextSpan make_rebuilt_piece(const nimbel::common::TextSpan& span,
                                            std::vector<nimbel::common::Char> chars) {
  nimbel::common::TextSpan piece = span;
  piece.chars = std::move(chars);
  finalize_source_flow_span(piece);
  return piece;
}

}  // namespace morvent::utils
