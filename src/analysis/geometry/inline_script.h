#pragma once

#include "model/text_model.h"

namespace morvent::utils {

// A smaller-font span sits inline beside or inside a larger one (a super- or subscript):
// unrotated relative to each other, neither vertical, overlapping vertically and touching or
// within one character pitch (at least 1 pt) of each other horizontally.
bool spans_have_inline_script_relationship(const nimbel::common::TextSpan& a,
                                           const nimbel::common::TextSpan& b);
// Sizes that cannot be compared, an inline script pair, or sizes within the font-size rule.
bool font_sizes_are_compatible(const nimbel::common::TextSpan& a,
                               const nimbel::common::TextSpan& b);

}  // namespace morvent::utils
