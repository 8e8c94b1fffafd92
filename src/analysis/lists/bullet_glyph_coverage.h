#pragma once

#include <cstdint>
#include <string>

// Whether the installed face of a marker's font draws a code point, decided once per font and
// code point for the process.
namespace morvent::core {

enum class GlyphCoverageVerdict { kNoFace = 0, kPresent = 1, kMissing = 2 };

// Safe from any number of threads: the shared verdicts are read and written under one mutex,
// the font lookup runs outside it.
GlyphCoverageVerdict marker_glyph_coverage(const std::string& font_name, std::uint32_t code_point);

}  // namespace morvent::core
