#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nimbel::common {

// Base64 with the standard alphabet and '=' padding.
std::string base64_encode(const std::vector<uint8_t>& bytes);
// Ignores every character outside the alphabet and '='; empty when what is left does not come
// in groups of four.
std::vector<uint8_t> base64_decode(const std::string& text);

}  // namespace nimbel::common
