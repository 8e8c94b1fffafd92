#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "model/page_object.h"

// Measures of the page layout driver over margin texts and object ink.
namespace morvent::core {

// Strips blanks (tab, line feed, carriage return, space, U+00A0, U+3000) from both ends of every
// one-line OCR text of the list and shrinks its span, line, text and object boxes to the glyphs
// left. A text whose line would lose every span keeps its old boxes.
void trim_ocr_margin_text_boundaries(std::vector<nimbel::common::PageObject>& objects);

// The horizontal (left, right) extent over which the glyphs of an upright text, list or table of
// contents are drawn: each glyph from the smaller of its origin and box left to the larger of its
// box right and advance end. None for images, tables, rotated text and objects without glyphs.
std::optional<std::pair<float, float>> docx_object_pen_extent(const nimbel::common::PageObject& object);

}  // namespace morvent::core
