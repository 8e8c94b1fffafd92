#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace razizov::model {

// The family class Word is told for a font ("w:family").
enum class FontFamilyClass { kAuto, kRoman, kSwiss, kModern, kDecorative };

// The Unicode subset and code page bits of a face ("w:sig").
struct FontSignature {
  std::array<std::uint32_t, 4> unicodeRanges{};
  std::array<std::uint32_t, 2> codePageRanges{};
};

// One font of the document's font table, resolved before the document is written: the name
// as the runs use it and what Word is told about the face. Absent fields are not written.
struct FontTableEntry {
  std::string name;
  std::optional<std::string> altName;
  std::optional<std::array<std::uint8_t, 10>> panose;
  std::uint8_t charset = 0;
  FontFamilyClass family = FontFamilyClass::kAuto;
  bool trueType = true;
  bool fixedPitch = false;
  std::optional<FontSignature> signature;
};

}  // namespace razizov::model
