#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "model/geometry.h"

#include "docx/model/text_box_content.h"
#include "docx/model/text_frame.h"

namespace morvent::conversion::docx {

// Widens a frame sized from ink to where the glyphs' pens end (`pen`: left and right), so a word
// processor neither wraps nor clips the last glyph of a line.
void widen_to_pen_extent(nimbel::common::Rect& rect, const std::optional<std::pair<float, float>>& pen);

// The height in twips the paragraphs of a frame take at their fixed line pitch (rule "exact" or
// "atLeast"): spacing before and after plus one pitch per line, a line ending at each line break.
// Nothing when the frame holds a block other than a paragraph or a paragraph without a fixed
// pitch.
std::optional<std::int64_t> fixed_pitch_content_height_twips(const razizov::model::TextBoxContent& content);

// Extends the frame down so its paragraphs fit: a frame is sized from the glyphs' ink, which
// is shorter than the line boxes, and a word processor hides the lines that do not fit.
void fit_text_frame_height(razizov::model::TextFrame& frame);

}  // namespace morvent::conversion::docx
