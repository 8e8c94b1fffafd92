#pragma once

#include <utility>
#include <vector>

#include "model/geometry.h"
#include "model/text_model.h"

namespace morvent::core {

// A run of a text row's glyphs that no gap of a font size or more interrupts: what a table
// holds in one cell.
struct TextCell {
  nimbel::common::Rect box;
  int words = 0;
  bool figure = false;  // a number, a percentage or an amount
};

// One row of the page's text, across the whole page, cut into cells.
struct TextCellRow {
  nimbel::common::Rect box;
  float font_size = 0.0f;  // the largest of its spans
  std::vector<TextCell> cells;
};

// Left and right of each column of cells across rows, left to right: the runs of points
// between `left` and `right` that cells of more than `min_share` of the rows cover. Each entry
// of `rows` holds the cell boxes of one row.
std::vector<std::pair<float, float>> column_runs(const std::vector<std::vector<nimbel::common::Rect>>& rows,
                                                 float left, float right, float min_share);

// The rows of text a table finder reads: horizontal, unrotated spans grouped into rows that
// overlap vertically, top to bottom.
class TextCellRows {
 public:
  // Rows of the spans whose box centre lies outside every box of `taken`.
  static std::vector<TextCellRow> rows_of(const std::vector<nimbel::common::TextSpan>& spans,
                                          const std::vector<nimbel::common::Rect>& taken);
};

}  // namespace morvent::core
