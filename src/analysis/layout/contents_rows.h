#pragma once

#include <vector>

#include "model/text_model.h"

namespace morvent::core {

// Rows of a contents page that layout must keep whole.
class ContentsRows {
 public:
  ContentsRows() = delete;

  // One box per row (spans overlapping the row's first span vertically, ordered by left) whose
  // text reads as a contents entry: a title, a leader of at least three leader chars (spaced out or
  // not) and a page label ending the row. Right-aligned page numbers and section numbers set apart from their
  // titles leave gutters down a contents page that would otherwise cut its rows into columns.
  static std::vector<nimbel::common::Rect> entry_row_boxes(const std::vector<const nimbel::common::TextSpan*>& spans);
};

}  // namespace morvent::core
