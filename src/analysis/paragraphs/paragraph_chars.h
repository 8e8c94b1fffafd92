#pragma once

#include <cstdint>

#include "model/text_code_points.h"

// Code-point classes of the paragraph passes.
namespace morvent::core {

// U+0020, U+00A0, U+3000: the spaces, tab aside.
constexpr bool is_space_char(uint32_t cp) { return cp == 0x20 || cp == 0xA0 || cp == 0x3000; }
// U+0009, U+0020, U+00A0, U+3000.
constexpr bool is_layout_space(uint32_t cp) { return utils::is_blank_code_point(cp, utils::BlankSet::kWordSpaces); }
// U+0000, U+000A, U+000D: chars the tab analysis steps over.
constexpr bool is_tab_ignorable(uint32_t cp) { return cp == 0x00 || cp == 0x0A || cp == 0x0D; }
// Layout spaces and ignorable chars.
constexpr bool is_tab_blank(uint32_t cp) { return is_layout_space(cp) || is_tab_ignorable(cp); }
// Anything but U+0000 and the layout spaces (line feeds count as non-space).
constexpr bool is_non_space(uint32_t cp) { return cp != 0x00 && !is_layout_space(cp); }

}  // namespace morvent::core
