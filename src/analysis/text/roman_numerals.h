#pragma once

#include <cstdint>
#include <string_view>

// Roman digits and validators of Roman numeral tokens.
namespace morvent::utils {

// The letters that are Roman digits in either case.
inline constexpr std::string_view kRomanLetters = "CDILMVXcdilmvx";

// The value of an upper-case Roman digit (I V X L C D M); 0 for any other character.
std::int32_t roman_digit_value(char digit);

// A canonical upper-case Roman numeral of at most 15 bytes (up to four M).
bool isValidUpperRoman(std::string_view text);

// The same for lower-case letters only.
bool isValidLowerRoman(std::string_view text);

}  // namespace morvent::utils
