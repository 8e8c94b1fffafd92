#include "analysis/lists/pattern_table.h"

#include <algorithm>
#include <string_view>

#include "analysis/lists/roman_numerals.h"

namespace morvent::utils {
namespace {

const std::regex kDecimalZero("0[0-9]+");
const std::regex kOrdinal("[0-9]+(st|nd|rd|th)");
const std::regex kNumberInDash("-[0-9]+-");
const std::regex kDecimalEnclosedParen("\\(\\s*[0-9]+(?:\\s+[0-9]+)*\\s*\\)");
const std::regex kDecimalEnclosedParen2("[0-9]+(?:\\s+[0-9]+)*\\s*\\)");
const std::regex kDecimalFullstop("[0-9]+\\.");
const std::regex kHex("[0-9A-Fa-f]{2,}");

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isUpperRomanLetter(char c) { return std::string_view("MDCLXVI").find(c) != std::string_view::npos; }
bool isLowerRomanLetter(char c) { return std::string_view("mdclxvi").find(c) != std::string_view::npos; }
bool isUpperLetter(char c) { return c >= 'A' && c <= 'Z'; }
bool isLowerLetter(char c) { return c >= 'a' && c <= 'z'; }

// The longest runs of `[0-9]+`, `[MDCLXVI]+` and `[mdclxvi]+`; single bytes of `[A-Z]` and `[a-z]`.
constexpr ByteClass kDecimal{isDigit, true};
constexpr ByteClass kUpperRoman{isUpperRomanLetter, true};
constexpr ByteClass kLowerRoman{isLowerRomanLetter, true};
constexpr ByteClass kUpperLetter{isUpperLetter, false};
constexpr ByteClass kLowerLetter{isLowerLetter, false};

bool isHexToken(const std::string& token) {
  const auto is_letter_digit = [](char c) {
    return (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
  };
  return !token.empty() && std::any_of(token.begin(), token.end(), is_letter_digit);
}

}  // namespace

std::vector<PatternSpec> buildPatterns(const NumberingOptions* options) {
  std::vector<PatternSpec> rows;
  rows.reserve(16);
  const auto upper_roman = [](const std::string& token) { return isValidUpperRoman(token); };
  const auto lower_roman = [](const std::string& token) { return isValidLowerRoman(token); };
  rows.push_back({LevelNumFmt::kDecimalZero, &kDecimalZero, {}, true, 90, {}});
  rows.push_back({LevelNumFmt::kDecimal, nullptr, kDecimal, true, 80, {}});
  rows.push_back({LevelNumFmt::kUpperRoman, nullptr, kUpperRoman, false, 70, upper_roman});
  rows.push_back({LevelNumFmt::kLowerRoman, nullptr, kLowerRoman, false, 69, lower_roman});
  rows.push_back({LevelNumFmt::kUpperLetter, nullptr, kUpperLetter, false, 60, {}});
  rows.push_back({LevelNumFmt::kLowerLetter, nullptr, kLowerLetter, false, 59, {}});
  rows.push_back({LevelNumFmt::kOrdinal, &kOrdinal, {}, true, 65, {}});
  rows.push_back({LevelNumFmt::kNumberInDash, &kNumberInDash, {}, true, 64, {}});
  rows.push_back({LevelNumFmt::kDecimalEnclosedParen, &kDecimalEnclosedParen, {}, true, 82, {}});
  rows.push_back({LevelNumFmt::kDecimalEnclosedParen, &kDecimalEnclosedParen2, {}, true, 81, {}});
  rows.push_back({LevelNumFmt::kDecimalEnclosedFullstop, &kDecimalFullstop, {}, true, 62, {}});
  if (options != nullptr && options->allowHex) {
    rows.push_back({LevelNumFmt::kHex, &kHex, {}, false, 55, isHexToken});
  }
  return rows;
}

}  // namespace morvent::utils
