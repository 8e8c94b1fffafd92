#pragma once

#include <string_view>

#include "font/substitution/exact_font_match_rank.h"

namespace font {

// The class a source font's name tells. Both read the name without a subset tag, in any case.

// Families whose class is known: the TeX font names by the design of their codes (a foundry
// prefix such as "cm", "lcm", "ec", "sf" or "vn", then "ss" sans serif, "tt" typewriter,
// "r"/"rm"/"bx"/"ti"/"sl"/"csc" roman, and a size, as in "CMSS10", "VNTT12", "SFRM1095") and
// well-known serif, sans serif and typewriter families ("Palladio", "Charter", "Helvetica",
// "Courier", ...).
substitution::StructureClass known_family_class(std::string_view font_name);

// The class the words of a name suggest: "Mono", "Typewriter", "Code", "Courier" monospaced;
// "Sans", "Gothic", "Grotesk" sans serif; "Serif", "Roman", "Times", "Book" serif; tried in that
// order, so "DejaVu Sans Mono" is monospaced and "BeraSansMono-Roman" too.
substitution::StructureClass name_word_class(std::string_view font_name);

}  // namespace font
