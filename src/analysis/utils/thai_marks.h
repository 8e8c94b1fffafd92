#pragma once

#include <vector>

#include "model/text_model.h"

namespace morvent::utils {

// True for every code point of the Thai block U+0E00-U+0E7F, which holds the Thai combining
// marks (U+0E31, U+0E34-U+0E3A, U+0E47-U+0E4E).
bool is_thai_combining_mark(unsigned code_point);
bool contains_thai_combining_marks(const std::vector<nimbel::common::Char>& chars);

}  // namespace morvent::utils
