/*
 * Finds the characters that mark where visible text begins or ends: the first visible pen of a
 * line or object, and the outermost glyph of a span. Both searches walk characters in stored
 * order, and nothing is sorted by position first.
 */
#include "analysis/geometry/visible_glyphs.h"

#include <cmath>

#include "model/layout_chars.h"

namespace morvent::utils {
namespace {

// Characters that do not start a line's visible text. U+00A0 does: it is typeset on purpose.
bool is_leading_blank(uint32_t code_point) {
  return code_point == 0x0000 || code_point == 0x0009 || code_point == 0x0020 ||
         code_point == 0x3000;
}

// The result points into the line's own spans, so it holds only while they are neither changed nor
// destroyed.
const nimbel::common::Char* first_visible_char(const nimbel::common::TextLine& line) {
  for (const nimbel::common::TextSpan& span : line.spans) {
    for (const nimbel::common::Char& c : span.chars) {
      // A visible character without a finite pen x is passed over, so the answer may come from a
      // later character or span.
      if (!is_leading_blank(c.code_point) && std::isfinite(c.origin.x)) return &c;
    }
  }
  return nullptr;
}

// Whether candidate reaches further towards the edge than best (strictly: ties keep best).
bool reaches_further(const nimbel::common::Char& candidate, const nimbel::common::Char& best,
                     bool right_edge) {
  return right_edge ? candidate.box.right > best.box.right : candidate.box.left < best.box.left;
}

}  // namespace

bool VisibleGlyphs::get_first_visible_text_origin_x(const nimbel::common::TextLine& line,
                                                    float* out) {
  if (out == nullptr) return false;
  const nimbel::common::Char* first = first_visible_char(line);
  if (first == nullptr) return false;
  *out = first->origin.x;
  return true;
}

bool VisibleGlyphs::get_first_visible_text_origin_x(const nimbel::common::TextObject& object,
                                                    float* out) {
  if (out == nullptr) return false;
  for (const nimbel::common::TextLine& line : object.lines) {
    // Lines without a visible pen leave out untouched, so the search can simply go on to the next
    // line.
    if (get_first_visible_text_origin_x(line, out)) return true;
  }
  return false;
}

const nimbel::common::Char* positioned_edge_char(const nimbel::common::TextSpan& span,
                                                 bool right_edge) {
  const nimbel::common::Char* best = nullptr;
  for (const nimbel::common::Char& c : span.chars) {
    if (!is_meaningful_layout_char(c) || !c.has_source_flow_identity()) continue;
    // The null test must come first because the comparison dereferences best. For right edges 40,
    // 52 and 52 the second character is kept.
    if (best == nullptr || reaches_further(c, *best, right_edge)) best = &c;
  }
  return best;
}

}  // namespace morvent::utils
