#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>

#include "model/geometry.h"

namespace morvent::core {

// OCR source-line id to the ink rectangle of that source line on the page.
using OcrSourceInkMap = std::unordered_map<uint64_t, nimbel::common::Rect>;

// round(points x 20) to the nearest signed 64-bit integer, halves away from zero; empty when
// the value is not finite or the product does not fit.
std::optional<int64_t> docx_twips(double points);

// Code points that lay out as blank space: NUL, tab, LF, CR, space, no-break space, zero-width
// space and ideographic space. Every other code point is a visible glyph.
bool is_layout_whitespace(uint32_t code_point);

}  // namespace morvent::core
