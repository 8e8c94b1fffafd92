#include "analysis/text/roman_numerals.h"

#include <gtest/gtest.h>

#include <array>
#include <regex>
#include <string>
#include <utility>

namespace morvent::utils {
namespace {

// The canonical form the validators stand for, as an expression over the whole text.
bool expression_accepts(const std::string& upper) {
  static const std::regex kCanonical("M{0,4}(CM|CD|D?C{0,3})(XC|XL|L?X{0,3})(IX|IV|V?I{0,3})");
  return !upper.empty() && upper.size() <= 15 && std::regex_match(upper, kCanonical);
}

std::string lower_case(std::string text) {
  for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return text;
}

// Every text of up to five bytes over the seven digits and a non-digit, in both cases, is
// judged as the expression judges it.
TEST(RomanNumerals, ValidatorsAgreeWithTheCanonicalExpression) {
  constexpr std::string_view kAlphabet = "MDCLXVIA";
  std::string text;
  const auto visit = [&](const auto& self, std::size_t length) -> void {
    if (text.size() == length) {
      const bool expected = expression_accepts(text);
      ASSERT_EQ(isValidUpperRoman(text), expected) << text;
      ASSERT_EQ(isValidLowerRoman(lower_case(text)), expected) << text;
      return;
    }
    for (const char c : kAlphabet) {
      text.push_back(c);
      self(self, length);
      text.pop_back();
    }
  };
  for (std::size_t length = 0; length <= 5; ++length) visit(visit, length);
}

std::string roman_of(int value) {
  static constexpr std::array<std::pair<int, const char*>, 13> kParts = {{{1000, "M"}, {900, "CM"},
      {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"}, {40, "XL"}, {10, "X"}, {9, "IX"},
      {5, "V"}, {4, "IV"}, {1, "I"}}};
  std::string text;
  for (const auto& [part, letters] : kParts) {
    for (; value >= part; value -= part) text += letters;
  }
  return text;
}

// Every numeral from 1 to 4999 is accepted when it fits in 15 bytes; mixed case never is.
TEST(RomanNumerals, CanonicalNumeralsUpToTheByteLimit) {
  for (int value = 1; value < 5000; ++value) {
    const std::string upper = roman_of(value);
    const bool fits = upper.size() <= 15;
    ASSERT_EQ(isValidUpperRoman(upper), fits) << upper;
    ASSERT_EQ(isValidLowerRoman(lower_case(upper)), fits) << upper;
  }
  EXPECT_FALSE(isValidUpperRoman("xiv"));
  EXPECT_FALSE(isValidLowerRoman("xIv"));
  EXPECT_FALSE(isValidUpperRoman(std::string("X\0", 2)));
}

}  // namespace
}  // namespace morvent::utils
