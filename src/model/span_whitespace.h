#pragma once

#include "model/text_model.h"

#include <vector>

namespace morvent::utils {

// Whitespace clean-up of extracted spans: stray whitespace chars are removed from spans of
// three or more chars, a span of blanks between two spans of one line joins the one before
// it (text-page order), and spans that show nothing are removed.
void clean_whitespace(std::vector<nimbel::common::TextSpan>& spans);

}  // namespace morvent::utils
