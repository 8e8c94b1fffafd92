#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

namespace morvent::base {

// Whether the face's lower-case letters draw its capitals' shapes, as a small-capitals or
// all-capitals face does: the letters whose two cases differ in a text face ("a", "e", "g",
// "n", "r", "d", "q") are compared with their capitals, each outline's ink scaled to one
// square; false when fewer than two such pairs are in the face.
bool lower_case_draws_capitals(FT_Face face);

}  // namespace morvent::base
