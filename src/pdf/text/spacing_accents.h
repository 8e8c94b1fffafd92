#pragma once

#include "model/text_model.h"

#include <vector>

namespace morvent::base {

// Some fonts draw an accented letter as two glyphs: a spacing accent (´ ` ¨ ˆ ˜ ¯ ˘ ˙ ˚ ˝ ˇ
// above, ¸ ˛ below) positioned over or under the plain letter beside it. Each such pair in a
// span becomes the one precomposed letter (a dotless i or j under an accent counts as i or j);
// an accent that stands beside a letter, or whose pair has no precomposed form, stays.
void fold_spacing_accents(std::vector<nimbel::common::TextSpan>& spans);

}  // namespace morvent::base
