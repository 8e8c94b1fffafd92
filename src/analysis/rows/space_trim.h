#pragma once

#include "model/text_model.h"

namespace morvent::utils {

// In a span of two or more characters, a space glyph whose box runs under a later-starting
// ink glyph ends where that glyph begins; the span box is rebuilt when a space shrank.
void trim_spaces_under_next_glyph(nimbel::common::TextSpan& span);

}  // namespace morvent::utils
