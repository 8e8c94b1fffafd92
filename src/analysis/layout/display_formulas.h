#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "model/page.h"

namespace morvent::core {

// Whether a font name names a mathematics face: a family called "Math", or a TeX math italic,
// symbol, extension or AMS symbol face.
bool is_math_font_name(std::string_view name);

// Whether a code point is a mathematical operator or symbol, a ceiling or floor, a piece of a
// big delimiter, or a mathematical alphanumeric.
bool is_math_code_point(std::uint32_t code_point);

// Whether any span is set in a math face or holds a math code point.
bool has_math_glyphs(const std::vector<nimbel::common::TextSpan>& spans);

// Joins the pieces of each display formula among the page's own paragraphs into one formula
// object. A display formula is a cluster of paragraphs without running words, holding math
// glyphs, of at least three lines over more than one row, that meets no other text, table or
// picture; short pieces beside it on its rows (an equation number) join it, and its box covers
// the rules drawn mostly across it (fraction bars, radical rules). Returns the
// positions in the page's objects of the formulas made.
std::vector<std::size_t> group_display_formulas(nimbel::common::Page& page);

}  // namespace morvent::core
