#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include "font/substitution/exact_font_match_rank.h"

namespace font {

// The class a font program's glyphs show, for programs that declare none: serif or sans serif
// from the outlines of a few letters (feet or heads wider than the stems of "I", "H", "l", "i",
// "n", "h", "m", "T", and the contrast between the thick sides and the thin top of "o", "O",
// "e", "c"); unclassified when the program holds too few of those letters or they disagree.
// Never monospaced: embedded programs may carry one made-up advance for every glyph, so the
// pitch is the PDF's widths' to tell. Sets a pixel size on `face`.
substitution::StructureClass glyph_structure_class(FT_Face face);

// The class an embedded program declares or shows: monospaced when it says it is fixed pitch,
// else the family class of its OS/2 table (serif, sans serif or script), else its glyphs'.
substitution::StructureClass program_structure_class(FT_Face face);

}  // namespace font
