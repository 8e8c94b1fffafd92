#pragma once

#include <vector>

#include "model/text_model.h"

namespace morvent::utils {

// b repaints a: the same code point with glyph boxes that coincide (80 % of the smaller area)
// or nearly so, unless the two come from adjacent source page objects (a fake-bold pair).
bool is_duplicate_overlay_char(const nimbel::common::Char& a, const nimbel::common::Char& b);
// Keeps, in order, each character that does not repaint an already kept one.
void remove_duplicate_overlay_chars(std::vector<nimbel::common::Char>& chars);

}  // namespace morvent::utils
