#include "analysis/lists/pattern_table.h"

#include <algorithm>

#include "analysis/lists/roman_numerals.h"

namespace morvent::utils {
namespace {

const std::regex kDecimalZero("0[0-9]+");
const std::regex kDecimal("[0-9]+");
const std::regex kUpperRoman("[MDCLXVI]+");
const std::regex kLowerRoman("[mdclxvi]+");
const std::regex kUpperLetter("[A-Z]");
const std::regex kLowerLetter("[a-z]");
const std::regex kOrdinal("[0-9]+(st|nd|rd|th)");
const std::regex kNumberInDash("-[0-9]+-");
const std::regex kDecimalEnclosedParen("\\(\\s*[0-9]+(?:\\s+[0-9]+)*\\s*\\)");
const std::regex kDecimalEnclosedParen2("[0-9]+(?:\\s+[0-9]+)*\\s*\\)");
const std::regex kDecimalFullstop("[0-9]+\\.");
const std::regex kHex("[0-9A-Fa-f]{2,}");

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
  rows.push_back({LevelNumFmt::kDecimalZero, &kDecimalZero, 90, {}});
  rows.push_back({LevelNumFmt::kDecimal, &kDecimal, 80, {}});
  rows.push_back({LevelNumFmt::kUpperRoman, &kUpperRoman, 70, upper_roman});
  rows.push_back({LevelNumFmt::kLowerRoman, &kLowerRoman, 69, lower_roman});
  rows.push_back({LevelNumFmt::kUpperLetter, &kUpperLetter, 60, {}});
  rows.push_back({LevelNumFmt::kLowerLetter, &kLowerLetter, 59, {}});
  rows.push_back({LevelNumFmt::kOrdinal, &kOrdinal, 65, {}});
  rows.push_back({LevelNumFmt::kNumberInDash, &kNumberInDash, 64, {}});
  rows.push_back({LevelNumFmt::kDecimalEnclosedParen, &kDecimalEnclosedParen, 82, {}});
  rows.push_back({LevelNumFmt::kDecimalEnclosedParen, &kDecimalEnclosedParen2, 81, {}});
  rows.push_back({LevelNumFmt::kDecimalEnclosedFullstop, &kDecimalFullstop, 62, {}});
  if (options != nullptr && options->allowHex) {
    rows.push_back({LevelNumFmt::kHex, &kHex, 55, isHexToken});
  }
  return rows;
}

}  // namespace morvent::utils
