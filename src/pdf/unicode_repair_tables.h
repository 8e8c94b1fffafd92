#pragma once

#include <cstdint>
#include <string>

namespace morvent::utils {

// Unicode of code `index` of a TeX Computer Modern extension (cmex) or symbol (cmsy) font;
// negative when there is none (or the index is above 127).
std::int32_t computer_modern_extension_unicode(std::uint32_t index);
std::int32_t computer_modern_symbol_unicode(std::uint32_t index);

// The conjoining jamo (one to three) of a Hanyang private-use code; empty when unknown.
std::u32string hanyang_jamo(std::uint32_t code);

}  // namespace morvent::utils
