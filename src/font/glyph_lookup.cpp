/*
 * Finds a character's glyph through the face's current map first and falls back to a Microsoft
 * symbol map for the few code points such a map can hold.
 */
#include "font/glyph_lookup.h"

namespace morvent::base {
namespace {

bool symbol_map_reachable(uint32_t code_point) {
  return code_point < 0x100 || (code_point >= 0xF000 && code_point <= 0xF0FF);
}

bool select_symbol_map(FT_Face face) {
  for (FT_Int i = 0; i < face->num_charmaps; ++i) {
    FT_CharMap map = face->charmaps[i];
    // A map that cannot be selected is passed over for the next one.
    if (map->encoding == FT_ENCODING_MS_SYMBOL && FT_Set_Charmap(face, map) == 0) return true;
  }
  return false;
}

}  // namespace

bool has_symbol_map(FT_Face face) {
  for (FT_Int i = 0; i < face->num_charmaps; ++i) {
    if (face->charmaps[i]->encoding == FT_ENCODING_MS_SYMBOL) return true;
  }
  return false;
}

uint32_t get_glyph_index(FT_Face face, uint32_t code_point) {
  if (!face) return 0;
  if (FT_UInt glyph = FT_Get_Char_Index(face, code_point)) return glyph;
  if (!symbol_map_reachable(code_point)) return 0;
  FT_CharMap previous = face->charmap;
  if (!select_symbol_map(face)) return 0;
  // Both 0x41 and 0xF041 are tried as 0xF041 first, then as 0x41.
  FT_UInt glyph = FT_Get_Char_Index(face, code_point | 0xF000);
  if (glyph == 0) glyph = FT_Get_Char_Index(face, code_point & 0xFF);
  if (previous) FT_Set_Charmap(face, previous);
  return glyph;
}

}  // namespace morvent::base
