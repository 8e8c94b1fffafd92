#pragma once

#include "model/text_model.h"

namespace morvent::utils {

// True when two unrotated horizontal spans of one line stand a word gap apart, or one runs over
// the other by more than an em (two texts drawn over each other), with no blank at their
// boundary (either may come first on the line; a lowered or raised one counts by its
// horizontal distance alone): written one after the other they would run together
// ("2Installation") unless a space goes between them. Scripts that set no spaces between words
// (Han, kana, Yi) never need one; Hangul and the alphabets do.
bool needs_word_space(const nimbel::common::TextSpan& first, const nimbel::common::TextSpan& second);

// Appends to `span` the space that sets it apart from `next`: a generated copy of its last glyph
// as U+0020 that fills the gap between them (from the last glyph when `next` lies on its right;
// of no width at the last glyph's right edge when the two overlap).
void append_word_space(nimbel::common::TextSpan& span, const nimbel::common::TextSpan& next);

}  // namespace morvent::utils
