#pragma once

#include "model/text_model.h"

#include <vector>

namespace morvent::base {

// Some fonts have no copyright sign: TeX draws it as a large circle glyph with a small "c" set
// inside it, often from two fonts. Each circle holding a c (an r, a p) becomes the one sign ©
// (®, ℗); the letter leaves its span, and a span left without characters goes.
void fold_circled_letters(std::vector<nimbel::common::TextSpan>& spans);

}  // namespace morvent::base
