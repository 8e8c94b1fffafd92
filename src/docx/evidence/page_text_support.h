#pragma once

#include "model/page.h"

// Whether any visible text of a page paints inside a rectangle: the glyph boxes of its ink
// characters, or a span's box where those are missing.
namespace morvent::conversion::docx {

// True for a rectangle that is not valid (the answer errs toward text being there).
bool page_visible_text_support_overlaps_rect(const nimbel::common::Page& page, const nimbel::common::Rect& rect);

bool text_span_support_overlaps_rect(const nimbel::common::TextSpan& span, const nimbel::common::Rect& rect);

}  // namespace morvent::conversion::docx
