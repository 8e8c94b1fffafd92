#pragma once

#include <set>
#include <vector>

#include "model/text_model.h"

namespace morvent::core {

// The pieces of a span cut before every glyph that jumps much further than a space from the
// glyph before it (origins more than 1.5 and boxes more than 1.2 font sizes apart, with no
// space between); each later piece begins at a tab stop. Empty when the span stays whole.
std::vector<nimbel::common::TextSpan> split_span_on_internal_tab_gaps(const nimbel::common::TextSpan& span);

// Inserts x rounded to a whole point unless it is below 1 or an existing stop lies within 2 pt.
void add_tab_stop(std::set<float>& stops, float x);

}  // namespace morvent::core
