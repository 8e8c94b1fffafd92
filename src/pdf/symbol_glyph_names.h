#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace morvent::utils {

// The code point of a symbol glyph of a font without a Unicode map, from its glyph name: the
// names of TeX's AMS symbol fonts (msam, msbm and their redrawings such as lmsam8) and "uniXXXX"
// and single-letter names. In an AMS font a name that font does not use (or none) is read by the
// font's own code table. `base_name` is the font's base name, with or without a subset tag;
// `glyph_name` may be empty. None when neither tells.
std::optional<std::uint32_t> unicode_of_symbol_glyph(std::string_view base_name, std::string_view glyph_name,
                                                     std::uint32_t code);

// Whether `base_name` (with or without a subset tag) names an AMS symbol font.
bool is_ams_symbol_font(std::string_view base_name);

// The symbol an AMS font draws where the engine read its glyph name by the name's standard
// meaning: msam's "diamond" is the white diamond, not the suit; msbm's "kappa" is the variant
// kappa. None for every other font and code point.
std::optional<std::uint32_t> ams_symbol_for_engine_reading(std::string_view base_name, std::uint32_t code_point);

}  // namespace morvent::utils
