#pragma once

#include <vector>

#include "model/text_model.h"
#include "model/text_object.h"

// The non-blank text at the ends of spans, lines and text objects that the object merges
// compare. A non-blank character is one whose code point is not layout whitespace; its glyph
// box is not consulted. Every finder returns null when there is none.
namespace morvent::utils {

const nimbel::common::Char* first_visible_char(const nimbel::common::TextSpan& span);
const nimbel::common::Char* last_visible_char(const nimbel::common::TextSpan& span);
const nimbel::common::Char* first_visible_char(const nimbel::common::TextLine& line);
const nimbel::common::Char* last_visible_char(const nimbel::common::TextLine& line);

// The first (last) span holding a non-blank character.
const nimbel::common::TextSpan* first_visible_span(const nimbel::common::TextLine& line);
const nimbel::common::TextSpan* last_visible_span(const nimbel::common::TextLine& line);

// A line with a valid box and at least one span.
bool is_valid_text_line(const nimbel::common::TextLine& line);
// The first (last) valid line.
const nimbel::common::TextLine* first_valid_text_line(const nimbel::common::TextObject& text);
const nimbel::common::TextLine* last_valid_text_line(const nimbel::common::TextObject& text);

// Over all spans, the positioned edge character of each span that reaches furthest right
// (right) or left; the earlier one on ties.
const nimbel::common::Char* positioned_edge_char(const std::vector<nimbel::common::TextSpan>& spans,
                                                 bool right);

}  // namespace morvent::utils
