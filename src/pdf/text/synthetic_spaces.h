#pragma once

#include "model/text_model.h"
#include "pdf/engine/pdfium_api.h"
#include "pdf/engine_char_info.h"

#include <unordered_set>
#include <vector>

namespace morvent::base {

// Spaces that the text page never saw: a visible top-level text object with a font that
// painted no character of the text page and covers no area (its glyphs are blank and drawn
// at one position, which is why the text page skipped it) stands for one space at its
// origin, as wide as the font's space at the object's size. The public interface does not
// hand out the items of such an object, so its blank glyph is taken as U+0020. One space
// per rounded position. Call under the engine lock.
std::vector<nimbel::common::Char> whitespace_object_spaces(
    engine::FPDF_PAGE page, const std::unordered_set<engine::FPDF_PAGEOBJECT>& painted,
    const TextMatrix& page_matrix, float page_height);

// Inserts each space into at most one span: the span on its line whose chars it falls
// between (a char before it, none after it starting left of it), the one with the closest
// baseline when several qualify. A space is dropped when a span there already has
// whitespace at that place, or when it would sit beside whitespace or over the tail of a
// ligature. The span's box, char count and text follow.
void insert_synthetic_spaces(std::vector<nimbel::common::TextSpan>& spans,
                             const std::vector<nimbel::common::Char>& spaces);

}  // namespace morvent::base
