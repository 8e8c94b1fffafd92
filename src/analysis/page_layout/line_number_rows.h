#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "analysis/lists/numbering_options.h"
#include "model/text_object.h"

// Line numbers printed at the starts of lines: the rows they give, and putting a number back
// in front of its body line as runs of its own.
namespace morvent::core {

// One line that begins with, or is, a line number.
struct DocxLineNumberRow {
  std::int32_t number = 0;
  float left = 0.0f;  // of the number (pt)
  float right = 0.0f;
  float top = 0.0f;
  // Certainly a line number: a line that is only the number, list-item text, or a member of a
  // complete run of numbered lines.
  bool confirmed = false;
};

// A column of consecutive line numbers on one page.
struct DocxLineNumberColumn {
  std::int32_t min_number = 0;
  std::int32_t max_number = 0;
  float edge_x = 0.0f;      // the aligned edge (pt)
  bool right_edge = false;  // the numbers align on their right edges, else on their left ones
};

// The options rows and integrated numbers are read with: the defaults, one pass.
utils::NumberingOptions line_number_options();

// A text that is only a decimal number of 1 to 2147483647 between ASCII blanks; none otherwise
// (signs, 0 and numbers that overflow included).
std::optional<std::int32_t> parse_docx_ascii_decimal_token(std::string_view text);

// Appends a row for every line of `text` that opens with a bare decimal number or is one.
// `list_item_text` confirms every row; otherwise a complete run (more than 7 rows, one per line,
// numbers rising by 1, tops rising) is confirmed.
void append_docx_line_number_rows(const nimbel::common::TextObject& text, std::vector<DocxLineNumberRow>& rows,
                                  bool list_item_text);

// Puts the marker line's runs, trailing white space trimmed, in front of the body line's runs
// (leading white space trimmed) with a tab between them and a line break after the line.
void prepend_docx_source_marker(nimbel::common::TextLine& body, const nimbel::common::TextLine& marker);

// The number lies in the column's range and the box's column edge (its right edge for a
// right-aligned column, else its left edge) within 12 pt of the column's.
bool is_in_docx_line_number_column(std::int32_t number, const nimbel::common::Rect& box,
                                   const DocxLineNumberColumn& column);

// Every line of `text` that opens with a number of the column, its number within 12 pt of the
// column edge, becomes the number, a tab and the body. True when some line changed.
bool normalize_docx_integrated_line_numbers(nimbel::common::TextObject& text, const DocxLineNumberColumn& column,
                                            const utils::NumberingOptions& options);

// Tops and lefts within 0.5 pt and the same text.
bool is_same_docx_line(const nimbel::common::TextLine& a, const nimbel::common::TextLine& b);

}  // namespace morvent::core
