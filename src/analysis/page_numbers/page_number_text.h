#pragma once

#include <optional>
#include <string>

#include "analysis/page_numbers/page_num_series.h"

// Reading running page numbers from short UTF-8 texts. Pure functions; nothing throws.
namespace morvent::conversion::common {

// The first or last whitespace-separated token of a margin line is a bare page number (or an
// OCR-misread one); a lone token or a number with its total does not count.
bool has_running_margin_edge_page_number_token(const std::string& text);

namespace detail {

// Without leading and trailing spaces and tabs.
std::string trim(const std::string& text);
// En dash, em dash and fullwidth hyphen-minus become "-".
std::string normalize_dashes(const std::string& text);
// ASCII digits only, valued 1..INT_MAX (leading zeros allowed); -1 otherwise.
int parse_arabic(const std::string& text);
// Digits that OCR may have read as I, l, | (1) or O, o (0); no value when nothing was mapped.
std::optional<int> parse_ambiguous_ocr_arabic(const std::string& text);
// The canonical upper-case numeral of 1..3999; empty outside.
std::string int_to_roman(int value);
// The value of a canonical numeral in one case; -1 otherwise.
int parse_roman(const std::string& text);
// Lower-case letters only: lower Roman; upper-case only: upper Roman; otherwise none.
std::optional<PageNumValueFormat> detect_roman_format(const std::string& text);
// The page number a text shows, with the texts around it; kind 0 when it shows none.
PageNumMatch match_page_number_text(const std::string& text);

}  // namespace detail

}  // namespace morvent::conversion::common
