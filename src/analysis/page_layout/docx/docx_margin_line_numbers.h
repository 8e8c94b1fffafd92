#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/page.h"

// A page whose lines are numbered in the margin reaches the export as a two-column section of
// number objects beside the text. It is rewritten as one paragraph per line, each with its
// number in front, so that Word keeps the numbers with their lines.
namespace morvent::core {

// The number a margin object holds: a text of 1 to 6 decimal digits among white space.
std::optional<int> get_docx_margin_line_number(const nimbel::common::PageObject& object);
// Two columns: a left one of at least 4 consecutive margin numbers, one per line (an object may
// hold several), at most a quarter as wide as the right one of text beside it, with at least
// twice as many numbers as that column has objects or as many as it has lines.
bool is_docx_line_number_margin_section(const nimbel::common::Section& section);
// Text lines of the objects: a list's body lines, a text's lines, a contents heading's lines;
// flow spacers count none.
std::size_t count_docx_text_lines(const std::vector<nimbel::common::PageObject>& objects);
// The text a list item's marker says: its numbers joined by full stops, else its marker text.
std::string docx_list_label(const nimbel::common::ListObject& list, std::size_t item);
// Some lines of the one-column sections `preceding` the margin section take its numbers: numbers
// beyond its own lines, or a first number past the lines above.
bool docx_line_numbers_reach_preceding(const std::vector<const nimbel::common::Section*>& preceding,
                                       const nimbel::common::Section& margin_section);
// The section (and the one-column sections `preceding` it, whose numbering it continues) as
// numbered paragraphs appended to `out`; false, with nothing appended, when it is not a margin
// section or its number column has no line.
bool materialize_docx_line_number_section(const std::vector<const nimbel::common::Section*>& preceding,
                                          const nimbel::common::Section& margin_section, float page_left_margin,
                                          std::vector<nimbel::common::PageObject>* out);

}  // namespace morvent::core
