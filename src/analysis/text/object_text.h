#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/text_object.h"

namespace morvent::utils {

// The text of text objects as a reader reads it, for the outputs that write text or runs rather
// than positioned glyphs (plain text and cells, Markdown, JSON, RTF, HTML, slides, workbooks).

// The texts of the line's spans, a space after each span that the page sets a word gap before
// the next one.
std::vector<std::string> line_span_texts(const nimbel::common::TextLine& line);

// What goes between the text written so far (`joined`, ending with the text of `line`) and the
// text of the following line `next`: `drop_bytes` come off the end of `joined`, then `insert`.
struct LineJoin {
  std::size_t drop_bytes = 0;
  std::string_view insert;
};
// Pieces of one visual row (a lowered letter, a gap in a row) join directly, or with a space
// across a word-sized gap. Rows are joined by `row_separator`; a separator that is a single
// space is left out where a blank already ends or starts a row and between characters of
// scripts set without spaces. With `join_hyphenated`, a row ending in a hyphen after a letter
// or digit joins the next row directly, without the hyphen when a word was split (a letter
// before it, a lower-case letter after it).
LineJoin line_join(const nimbel::common::TextLine& line, const nimbel::common::TextLine& next, std::string_view joined,
                   std::string_view next_text, std::string_view row_separator, bool join_hyphenated);

// The span texts of the object's lines as running text, line by line: each line's last span
// also carries what joins the next line to it (a space, or a split word's hyphen taken off),
// as `line_join` joins rows with a single space and hyphens.
std::vector<std::vector<std::string>> running_span_texts(const nimbel::common::TextObject& text);

// The object's lines joined as `line_join` joins them.
std::string object_reading_text(const nimbel::common::TextObject& text, std::string_view row_separator,
                                bool join_hyphenated = false);

// `next` joined to `joined` at a row-end hyphen as `line_join` joins rows; false (and nothing
// joined) when `joined` does not end in a hyphen after a letter or digit.
bool join_at_hyphen(std::string& joined, std::string_view next);

}  // namespace morvent::utils
