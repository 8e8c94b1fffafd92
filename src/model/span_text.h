#pragma once

#include <string>

#include "model/text_model.h"

namespace morvent::utils {

// The span's UTF-8 text as its Chars spell it; the text it holds when it has no Chars.
std::string span_text_of_chars(const nimbel::common::TextSpan& span);

// Rebuilds the span's UTF-8 text from its Chars; a span without Chars keeps its text.
void set_span_text(nimbel::common::TextSpan& span);

}  // namespace morvent::utils
