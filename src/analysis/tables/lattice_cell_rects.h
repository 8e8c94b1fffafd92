#pragma once

#include <vector>

#include "model/geometry.h"
#include "model/text_model.h"

namespace morvent::utils {

// Cell-like boxes of one text line laid out on a lattice.
class LatticeCellRects {
 public:
  // The line's visible glyphs cut into boxes, left to right, wherever the gap between
  // neighbouring glyphs that overlap vertically reaches the larger font size (the smaller glyph
  // height where no size is known), in whole twips. Empty without a visible glyph.
  static std::vector<nimbel::common::Rect> get_docx_lattice_cell_rects(const nimbel::common::TextLine& line);
  // The same for a line made of these spans, in this order.
  static std::vector<nimbel::common::Rect> get_docx_lattice_cell_rects(
      const std::vector<const nimbel::common::TextSpan*>& spans);
};

}  // namespace morvent::utils
