#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <string>
#include <string_view>

namespace morvent::base {

// The font key of a name: ASCII letters lower-cased, ASCII digits and bytes >= 0x80 kept in
// order, everything else dropped ("Wingdings 2" -> "wingdings2"). The key of every catalogue
// lookup and, after its subset tag, of every source font name.
std::string normalize_name(std::string_view name);
// True when the name is a font key already (normalize_name leaves it unchanged).
bool is_font_key(std::string_view name);

// The SFNT name record `name_id` as UTF-8: the US-English Windows or the Roman Macintosh record
// when there is one, else the first other decodable record; empty when none decodes.
std::string get_sfnt_name(FT_Face face, uint16_t name_id);

}  // namespace morvent::base
