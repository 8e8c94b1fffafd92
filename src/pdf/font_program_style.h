#pragma once

#include "pdf/document_font_caches.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace morvent::base {

// What a font program states of its style, needing no engine call: for an OpenType or
// TrueType program its OS/2 weight class and selection flags and the post table's italic
// angle, for a Type 1 or CFF program its FontInfo weight and italic angle, else FreeType's
// style flags; italic also when the family name says "italic". Small capitals when its
// lower-case letters draw the shapes of its capitals (see lower_case_draws_capitals).
FaceStyle face_style_of(FT_Face face);

}  // namespace morvent::base
