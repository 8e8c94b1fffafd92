#pragma once

#include <cstdint>
#include <vector>

#include "model/text_model.h"

namespace nimbel::common {

// U+0E31, U+0E34..U+0E3A and U+0E47..U+0E4E.
bool is_thai_combining_mark(uint32_t code_point);

// Puts the glyphs of a span holding Thai combining marks in reading order: bases left to right,
// each followed by the marks that sit on it, top first.
void order_thai_glyphs(std::vector<Char>& glyphs);

}  // namespace nimbel::common
