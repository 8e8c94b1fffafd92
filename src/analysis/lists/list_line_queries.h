#pragma once

#include <cstdint>

#include "model/text_model.h"

// Small questions about the visible characters of a list line (tab, space and ideographic
// space are not visible).
namespace morvent::core {

// Glyph-box left of the second visible character; `fallback` when there are fewer than two.
float SecondNonSpaceLeft(const nimbel::common::TextLine& line, float fallback);

// Code point of the first visible character; 0 when none.
std::uint32_t FirstNonSpaceChar(const nimbel::common::TextLine& line);

}  // namespace morvent::core
