#pragma once

#include <cstdint>
#include <vector>

namespace morvent::utils {

class FontSubsetUtils {
 public:
  // Subsets face 0 of a TrueType or OpenType font to the glyphs of `code_points` plus .notdef,
  // keeping every glyph id, so glyph ids of the full font stay valid in the subset. Hinting is
  // dropped on request. False (with `*out` empty) on any failure; `out` must not alias
  // `font_data`.
  static bool subset_truetype_font(const std::vector<uint8_t>& font_data,
                                   const std::vector<uint32_t>& code_points, bool drop_hinting,
                                   std::vector<uint8_t>* out);
};

}  // namespace morvent::utils
