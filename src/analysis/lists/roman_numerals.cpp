/*
 * Checks Roman numerals against one upper-case pattern, to which lower-case text is first
 * converted.
 */
#include "analysis/lists/roman_numerals.h"

#include <regex>
#include <string>

namespace morvent::utils {

std::int32_t roman_digit_value(char digit) {
  switch (digit) {
    case 'I': return 1;
    case 'V': return 5;
    case 'X': return 10;
    case 'L': return 50;
    case 'C': return 100;
    case 'D': return 500;
    case 'M': return 1000;
    default: return 0;
  }
}

bool isValidUpperRoman(std::string_view text) {
  constexpr std::size_t kMaxRomanBytes = 15;
  // The pattern's parts are all optional, so it would accept empty text; that is refused here.
  if (text.empty() || text.size() > kMaxRomanBytes) return false;
  static const std::regex kCanonicalRoman("M{0,4}(CM|CD|D?C{0,3})(XC|XL|L?X{0,3})(IX|IV|V?I{0,3})");
  return std::regex_match(text.begin(), text.end(), kCanonicalRoman);
}

bool isValidLowerRoman(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    // Refusing other bytes keeps mixed case such as "iV" from passing after conversion.
    if (c < 'a' || c > 'z') return false;
    c = static_cast<char>(c - 'a' + 'A');
  }
  return isValidUpperRoman(upper);
}

}  // namespace morvent::utils
