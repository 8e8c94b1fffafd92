#pragma once

#include <span>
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
};

// A table's spans handed out cell by cell: each cell takes the spans left whose first glyph
// centre lies in it, and degenerate spans go to no cell. The list keeps every span until
// `drop_taken`, so a cell's turn costs no shifting of the spans after the ones it takes.
class TableCellSpans {
 public:
  // The list must not change while the cells are taken.
  explicit TableCellSpans(std::vector<nimbel::common::TextSpan>& spans);
  // Takes the cell's spans and builds its lines.
  std::vector<nimbel::common::TextLine> take_cell_lines(const nimbel::common::Rect& cell);
  // Leaves in the list only the spans that no cell took and that are not degenerate, in order.
  void drop_taken();

 private:
  std::vector<nimbel::common::TextSpan>& spans_;
  std::vector<bool> gone_;
  // Where each span lies for the cell test, read before any span is taken.
  std::vector<nimbel::common::Point> references_;
};

// Some span is vertical.
bool has_explicit_vertical_spans(const std::vector<nimbel::common::TextSpan>& spans);
// The span lies a whole line above or below the row: its baseline (else centre) and bottom
// are both at least a line height away from the row's axis and bottom.
bool span_sinks_below_row(std::span<const nimbel::common::TextSpan> row,
                          const nimbel::common::Rect& row_box, const nimbel::common::TextSpan& span);

}  // namespace morvent::utils
