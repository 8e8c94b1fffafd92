#pragma once

#include "model/text_model.h"

#include <cstdint>
#include <vector>

namespace morvent::utils {

// Whitespace clean-up of extracted spans: stray whitespace chars are removed from spans of
// three or more chars, a span of blanks between two spans of one line joins the one before
// it (text-page order), and spans that show nothing are removed.
void clean_whitespace(std::vector<nimbel::common::TextSpan>& spans);

// The char code of a char the text layer generated (an inferred space or line end).
inline constexpr std::uint32_t kGeneratedCharCode = 0xFFFFFFFF;

// Drops the leading chars the text layer generated without a code point; unless `keep_blanks`,
// also leading blanks (with `trim_leading`) and trailing blanks and line ends (with
// `trim_trailing`).
void cleanup_span_chars(std::vector<nimbel::common::Char>& chars, bool trim_leading, bool trim_trailing,
                        bool keep_blanks);

}  // namespace morvent::utils
