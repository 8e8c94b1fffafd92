/*
 * Walks a face's character map once into ascending ranges and works out ahead the 512 answers for
 * U+0000..U+00FF and U+F000..U+F0FF, so later lookups need no font file. has_glyph reads those two
 * areas from the bitset and searches the ranges for the rest.
 */
#include "font/face_coverage.h"

#include <algorithm>
#include <iterator>

#include "font/ft_library.h"
#include "font/glyph_lookup.h"

namespace morvent::base {
namespace {

constexpr uint32_t kSymbolAreaStart = 0xF000;

// Slot 0x41 is U+0041 and slot 0x141 is U+F041; has_glyph does the reverse sum, so both must
// change together.
uint32_t code_point_of_slot(std::size_t slot) {
  return slot < 0x100 ? static_cast<uint32_t>(slot) : kSymbolAreaStart + static_cast<uint32_t>(slot - 0x100);
}

FaceCoverage::Ranges character_map_ranges(FT_Face face) {
  FaceCoverage::Ranges ranges;
  FT_UInt glyph = 0;
  // FreeType gives codes in ascending order and glyph 0 at the end, so comparing with the last
  // range is enough: 0x41, 0x42, 0x44 become 0x41-0x42 and 0x44-0x44.
  for (FT_ULong code = FT_Get_First_Char(face, &glyph); glyph != 0; code = FT_Get_Next_Char(face, code, &glyph)) {
    const auto code_point = static_cast<uint32_t>(code);
    if (!ranges.empty() && ranges.back().second + 1 == code_point) {
      ranges.back().second = code_point;
    } else {
      ranges.emplace_back(code_point, code_point);
    }
  }
  return ranges;
}

}  // namespace

std::optional<FaceCoverage> FaceCoverage::read(const nimbel::common::FontInfo& face) {
  const FtFacePtr ft_face = open_ft_face(face.path, face.face_index);
  if (!ft_face) return std::nullopt;
  FaceCoverage coverage(character_map_ranges(ft_face.get()), {});
  const bool symbol_map = has_symbol_map(ft_face.get());
  for (std::size_t slot = 0; slot < kSymbolAreaAnswers; ++slot) {
    const uint32_t code_point = code_point_of_slot(slot);
    coverage.symbol_area_[slot] =
        symbol_map ? get_glyph_index(ft_face.get(), code_point) != 0 : coverage.in_ranges(code_point);
  }
  return coverage;
}

bool FaceCoverage::has_glyph(uint32_t code_point) const {
  if (code_point < 0x100) return symbol_area_[code_point];
  if (code_point >= kSymbolAreaStart && code_point < kSymbolAreaStart + 0x100) {
    return symbol_area_[0x100 + code_point - kSymbolAreaStart];
  }
  return in_ranges(code_point);
}

bool FaceCoverage::in_ranges(uint32_t code_point) const {
  const Ranges& ranges = *ranges_;
  // The first range starting past the code point; only the one before it can hold it.
  const auto after = std::upper_bound(ranges.begin(), ranges.end(), code_point,
                                      [](uint32_t cp, const auto& range) { return cp < range.first; });
  return after != ranges.begin() && std::prev(after)->second >= code_point;
}

}  // namespace morvent::base
