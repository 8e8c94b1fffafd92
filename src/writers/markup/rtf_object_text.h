#pragma once

#include <string>

#include "model/text_object.h"

namespace velrtf {

// The object's lines, one per line of text (no line feed after the last); spans a word gap
// apart keep a space between them.
std::string text_lines(const nimbel::common::TextObject& text);

// The style of the first span of the last line that has spans; the default style without one.
nimbel::common::Style deciding_style(const nimbel::common::TextObject& text);

// The style's font size in the half-points written for it (1.6 per point, truncated).
int font_half_points(const nimbel::common::Style& style);

}  // namespace velrtf
