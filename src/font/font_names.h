#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <string>
#include <string_view>

namespace morvent::base {

// The name's ASCII letters, lower-cased, in order; everything else is dropped
// ("Arial Unicode MS" -> "arialunicodems"). The key of every catalogue lookup.
std::string normalize_name(std::string_view name);

// The SFNT name record `name_id` as UTF-8: the US-English Windows or the Roman Macintosh record
// when there is one, else the first other decodable record; empty when none decodes.
std::string get_sfnt_name(FT_Face face, uint16_t name_id);

}  // namespace morvent::base
