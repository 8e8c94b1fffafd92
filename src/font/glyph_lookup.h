#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>

namespace morvent::base {

// The glyph of `code_point` in the face's current character map; for a code point below 256 or
// in U+F000..U+F0FF without one, the glyph of code_point | 0xF000 (else code_point & 0xFF) in
// the face's Microsoft symbol map. 0 for none; the current map is left as it was.
uint32_t get_glyph_index(FT_Face face, uint32_t code_point);

// Whether the face has a Microsoft symbol map. Without one, get_glyph_index answers from the
// current character map alone.
bool has_symbol_map(FT_Face face);

}  // namespace morvent::base
