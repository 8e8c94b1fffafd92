#pragma once

#include <vector>

#include "model/text_model.h"

namespace morvent::utils {

// Text lines of one layout object or table cell. The builders drop, reorder and split the
// spans they are given; the lines hold copies, cleaned as the line clean-up does.
class ObjectLines {
 public:
  // Horizontal objects are walked in visual rows; objects with vertical text are grouped by
  // pairwise flow tests and their lines ordered by rows or by columns right to left.
  static std::vector<nimbel::common::TextLine> merge_pdf_spans_to_text_lines_by_object(
      std::vector<nimbel::common::TextSpan>& spans, bool docx);
  // Takes out of `spans` the spans whose first glyph centre lies in the cell (degenerate spans
  // are dropped from the list) and builds the cell's lines.
  static std::vector<nimbel::common::TextLine> merge_pdf_spans_to_text_lines_by_table(
      const nimbel::common::Rect& cell, std::vector<nimbel::common::TextSpan>& spans);
};

// Some span is vertical.
bool has_explicit_vertical_spans(const std::vector<nimbel::common::TextSpan>& spans);
// The span lies a whole line above or below the row: its baseline (else centre) and bottom
// are both at least a line height away from the row's axis and bottom.
bool span_sinks_below_row(const std::vector<nimbel::common::TextSpan>& row,
                          const nimbel::common::Rect& row_box, const nimbel::common::TextSpan& span);

}  // namespace morvent::utils
