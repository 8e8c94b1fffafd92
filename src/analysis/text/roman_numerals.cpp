#include "analysis/text/roman_numerals.h"

#include <cstddef>

namespace morvent::utils {
namespace {

constexpr std::size_t kMaxRomanBytes = 15;

// The seven digits of one case, largest first: M D C L X V I.
struct RomanLetters {
  char thousand, five_hundred, hundred, fifty, ten, five, one;
};

constexpr RomanLetters kUpper{'M', 'D', 'C', 'L', 'X', 'V', 'I'};
constexpr RomanLetters kLower{'m', 'd', 'c', 'l', 'x', 'v', 'i'};

// Reads one decimal place at p: "one ten", "one five", or an optional five and up to three ones.
// The two-letter forms are taken first; when they fit, no other reading can finish the numeral.
std::size_t read_place(std::string_view text, std::size_t p, char one, char five, char ten) {
  if (p + 1 < text.size() && text[p] == one && (text[p + 1] == ten || text[p + 1] == five)) return p + 2;
  if (p < text.size() && text[p] == five) ++p;
  for (int ones = 0; ones < 3 && p < text.size() && text[p] == one; ++ones) ++p;
  return p;
}

// The whole text is up to four thousands, then hundreds, tens and units, each in canonical form.
bool is_canonical_roman(std::string_view text, const RomanLetters& letters) {
  if (text.empty() || text.size() > kMaxRomanBytes) return false;
  std::size_t p = 0;
  for (int thousands = 0; thousands < 4 && p < text.size() && text[p] == letters.thousand; ++thousands) ++p;
  p = read_place(text, p, letters.hundred, letters.five_hundred, letters.thousand);
  p = read_place(text, p, letters.ten, letters.fifty, letters.hundred);
  p = read_place(text, p, letters.one, letters.five, letters.ten);
  return p == text.size();
}

}  // namespace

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

bool isValidUpperRoman(std::string_view text) { return is_canonical_roman(text, kUpper); }

bool isValidLowerRoman(std::string_view text) { return is_canonical_roman(text, kLower); }

}  // namespace morvent::utils
