/*
 * Decides how firmly a layout object holds an upright span, judging by the centre of the span's
 * visible glyphs. The ink box is computed once per span and can be passed in, so a caller testing
 * many objects does not repeat the glyph walk. The object's own rectangle is tested before the
 * enlarged one, which makes kInside win over kWithinReach.
 */
#include "analysis/object_union/span_ownership.h"

#include <algorithm>
#include <cmath>

#include "analysis/object_union/text_rotation.h"

namespace morvent::core {
using nimbel::common::Rect;

bool is_blank_code_point(uint32_t code_point) {
  return code_point == 0 || code_point == 9 || code_point == 10 || code_point == 13 || code_point == 32 ||
         code_point == 0x3000;
}

bool box_holds_point(const Rect& box, float x, float y) {
  return box.left <= x && x <= box.right && box.top <= y && y <= box.bottom;
}

Rect horizontal_span_ownership_rect(const nimbel::common::TextSpan& span) {
  Rect ink;
  for (const nimbel::common::Char& c : span.chars) {
    if (!is_blank_code_point(c.code_point)) ink.union_rect(c.box, false);
  }
  return ink.valid() ? ink : span.rect;
}

SpanOwnership match_horizontal_span_owner(const nimbel::common::Object& object,
                                          const nimbel::common::TextSpan& span) {
  return match_horizontal_span_owner(object, span, horizontal_span_ownership_rect(span));
}

SpanOwnership match_horizontal_span_owner(const nimbel::common::Object& object,
                                          const nimbel::common::TextSpan& span, const Rect& ink) {
  // Written as a negated comparison so that a NaN rotation is refused too.
  if (!(std::fabs(span.rotation) <= nimbel::common::kRotationTolerance) || !object.rect.valid() || !span.rect.valid() ||
      !ink.valid()) {
    return SpanOwnership::kNone;
  }
  const float x = (ink.left + ink.right) * 0.5f;
  const float y = (ink.top + ink.bottom) * 0.5f;
  if (box_holds_point(object.rect, x, y)) return SpanOwnership::kInside;
  const float height = std::max(span.rect.bottom - span.rect.top, 0.0f);
  const float size = span.style.font_size;
  // Font size 12 and height 10 give a reach of 12, so the centre may lie up to 6 beyond each
  // border. Without a positive font size, the height alone decides.
  const float reach = size > 0.0f ? std::max(size, height) : height;
  if (!(reach > 0.0f)) return SpanOwnership::kNone;
  const float half = reach * 0.5f;
  const Rect grown{object.rect.left - half, object.rect.top - half, object.rect.right + half,
                   object.rect.bottom + half};
  return box_holds_point(grown, x, y) ? SpanOwnership::kWithinReach : SpanOwnership::kNone;
}

}  // namespace morvent::core
