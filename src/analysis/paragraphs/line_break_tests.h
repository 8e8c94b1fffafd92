#pragma once

#include <cstdint>

#include "model/text_model.h"

// What the boundary between a line (a) and the line after it (b) needs when the two are joined
// into running text.
namespace morvent::core {

// The last word of a ends with a hyphen right after a Latin letter and b starts in lower case:
// a word split across the lines.
bool is_ascii_split_word_hyphenation(const nimbel::common::TextLine& a, const nimbel::common::TextLine& b);
// a ends with a reference number (digits after a closing mark, or superscript digits) and b
// starts with an ASCII letter.
bool needs_docx_reference_line_end_space(const nimbel::common::TextLine& a, const nimbel::common::TextLine& b);
// a ends with a letter and a solidus and b starts with a letter.
bool needs_docx_soft_line_separator_space(const nimbel::common::TextLine& a, const nimbel::common::TextLine& b);
// a (without a break) ends with a letter or digit, closers aside, and b starts with one.
bool needs_docx_reflow_line_boundary_space(const nimbel::common::TextLine& a, const nimbel::common::TextLine& b);
// Points from the origin of the line's first glyph to the end of its first word (for a line
// starting with a glyph that is not a Latin letter: to the next glyph's origin); 0 when it
// cannot be measured.
float first_docx_line_break_unit_advance(const nimbel::common::TextLine& line);
// Joins the line to the next one: a split word's hyphen becomes a soft hyphen, or a zero-width
// space span is appended where two words would run together. `next` may be null.
void append_docx_line_end_space(nimbel::common::TextLine& line, const nimbel::common::TextLine* next);
// True when append_docx_line_end_space has something to do (a line-end hyphen that is not a
// split hyphen still counts).
bool docx_line_end_needs_join(const nimbel::common::TextLine& line, const nimbel::common::TextLine* next);

// U+0000, U+0009, U+000A, U+000D, U+0020, U+00A0.
bool is_break_blank(uint32_t cp);
// U+0009, U+000A, U+000D, U+0020, U+00A0.
bool is_line_end_white(uint32_t cp);
// The line's first and last chars that are not blank, in span and char order; null when none.
const nimbel::common::Char* first_visible_char(const nimbel::common::TextLine& line);
const nimbel::common::Char* last_visible_char(const nimbel::common::TextLine& line);

}  // namespace morvent::core
