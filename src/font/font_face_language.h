#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cstdint>

#include "model/enums.h"

namespace morvent::base {

// The language class of an installed face from its symbol flag, code-page and Unicode range
// bits; a face without any range data is probed through its character map (`face` may be null,
// which finds nothing).
nimbel::common::FontLanguage classify_face_language(FT_Face face, bool symbol,
                                                    const std::array<uint32_t, 4>& unicode_ranges,
                                                    const std::array<uint32_t, 2>& codepage_ranges);

}  // namespace morvent::base
