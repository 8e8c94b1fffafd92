#pragma once

#include "model/text_model.h"

namespace morvent::utils {

// True when two horizontal spans of one line stand a word gap apart with no blank at their
// boundary (either may come first on the line; a lowered or raised one counts by its horizontal
// distance alone): written one after the other they would run together ("2Installation") unless
// a space goes between them. Scripts that set no spaces between words never need one.
bool needs_word_space(const nimbel::common::TextSpan& first, const nimbel::common::TextSpan& second);

}  // namespace morvent::utils
