#pragma once

#include <cstdint>

#include "model/object.h"
#include "model/text_model.h"

namespace morvent::core {

// How a layout object holds a span.
enum class SpanOwnership : int { kNone = 0, kWithinReach = 1, kInside = 2 };

// The union of the span's visible (non-blank) glyph boxes; the span's own box when that union is
// not a valid box. Leading and trailing spaces therefore never move its centre.
nimbel::common::Rect horizontal_span_ownership_rect(const nimbel::common::TextSpan& span);

// Inside when the ink centre lies in the object's rectangle (borders included); within reach
// when it lies in the rectangle grown by half the larger of font size and box height. Rotated
// spans and invalid boxes are never owned.
SpanOwnership match_horizontal_span_owner(const nimbel::common::Object& object,
                                          const nimbel::common::TextSpan& span);
// The same with the span's ink box already known, for tests against many objects.
SpanOwnership match_horizontal_span_owner(const nimbel::common::Object& object,
                                          const nimbel::common::TextSpan& span, const nimbel::common::Rect& ink);

// Code points 0, tab, line feed, carriage return, space and the ideographic space.
bool is_blank_code_point(uint32_t code_point);

// The point lies in the box, borders included.
bool box_holds_point(const nimbel::common::Rect& box, float x, float y);

}  // namespace morvent::core
