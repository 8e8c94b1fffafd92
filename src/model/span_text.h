#pragma once

#include "model/text_model.h"

namespace morvent::utils {

// Rebuilds the span's UTF-8 text from its Chars; a span without Chars keeps its text.
void set_span_text(nimbel::common::TextSpan& span);

}  // namespace morvent::utils
