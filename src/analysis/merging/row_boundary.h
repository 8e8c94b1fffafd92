#pragma once

#include "model/text_model.h"
#include "model/text_object.h"

// The boundary between two pieces of text on one row.
namespace morvent::utils {

// Where the text of the line ends after `c`, a character of the line: c's glyph-box right (the
// line's right without a valid box), pushed right by the layout whitespace that follows it
// up to the next non-blank character.
float inline_text_right_edge(const nimbel::common::TextLine& line, const nimbel::common::Char& c);

// Gives the boxless whitespace-only spans of the object's lines a box of the line's height,
// so that cleaning the object after a merge keeps them.
void stabilize_inline_layout_whitespace_spans(nimbel::common::TextObject& text);

}  // namespace morvent::utils
