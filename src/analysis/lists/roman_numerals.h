#pragma once

#include <string_view>

// Validators of Roman numeral tokens.
namespace morvent::utils {

// A canonical upper-case Roman numeral of at most 15 bytes (up to four M).
bool isValidUpperRoman(std::string_view text);

// The same for lower-case letters only.
bool isValidLowerRoman(std::string_view text);

}  // namespace morvent::utils
