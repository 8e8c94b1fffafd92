/*
 * Gives the bits of two separate words, kind and flags, each combined by OR, so value 1 means
 * something different in each.
 */
#pragma once

#include <cstdint>

namespace morvent::base {

// Provenance bits of an image (ImageObject::source_kind and source_flags).
inline constexpr std::uint32_t kSourceKindImage = 1;
inline constexpr std::uint32_t kSourceKindShading = 2;
inline constexpr std::uint32_t kSourceKindPath = 4;
// Added to the members' bits: a group of an image and a path has 1 | 4 | 8 = 13.
inline constexpr std::uint32_t kSourceKindGroup = 8;
inline constexpr std::uint32_t kSourceFlagNoId = 1;
inline constexpr std::uint32_t kSourceFlagRecordMismatch = 2;
inline constexpr std::uint32_t kSourceFlagDuplicateId = 4;
inline constexpr std::uint32_t kSourceFlagUnmatched = 8;

}  // namespace morvent::base
