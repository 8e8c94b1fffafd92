#pragma once

#include "model/text_model.h"

namespace nimbel::common {

// span.chars.push_back(glyph) then span.cleanup(), in the same result (span_operations.cpp).
// `in_rect_order` promises that the chars are as cleanup() left them and sorted by the key the
// span's rect picks now; the glyph is then inserted where the sort would put it. Returns
// whether the result keeps that promise for the next call (false is always a safe argument).
bool append_cleaned(TextSpan& span, const Char& glyph, bool in_rect_order);

}  // namespace nimbel::common
