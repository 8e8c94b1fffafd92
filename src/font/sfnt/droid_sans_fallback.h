#pragma once

#include <cstdint>
#include <span>

namespace nimbel::common {

// The CJK fallback font (a TrueType font) embedded in the library when it is built.
extern const std::span<const uint8_t> kDroidSansFallback;

}  // namespace nimbel::common
