#pragma once

#include <vector>

#include "analysis/layout/sort_node.h"
#include "model/page.h"

namespace morvent::core {

// Layout objects derived from the page itself when no layout model is used: paragraphs from the
// text spans, standard tables from the ruled line segments.
class PDFLayout {
 public:
  // One paragraph object per paragraph rect of the page's usable spans, in block order.
  static std::vector<nimbel::common::Object> compose_paragraph_without_ai(const nimbel::common::Page& page);
  // Boxes of the valid, horizontal, unrotated spans: rows top to bottom, left to right in a row.
  static std::vector<nimbel::common::Rect> compose_lines_without_ai(const std::vector<nimbel::common::TextSpan>& spans);
  // Cuts line boxes into blocks along the gap tree and the blocks into paragraph rects.
  static std::vector<nimbel::common::Rect> decompose_text_object_area(const std::vector<nimbel::common::Rect>& lines,
                                                                      bool use_text_extent);
  static std::vector<nimbel::common::Rect> decompose_text_object_area(
      const std::vector<nimbel::common::TextLine>& lines, bool use_text_extent);
  // Each block's lines grouped into paragraphs: a line indented past 10 % of the width, or one
  // after a line ending short of the last 5 %, opens a new paragraph. The width comes from the
  // union of all lines when use_text_extent is set, else from the block.
  static std::vector<nimbel::common::Rect> excision_by_paragraph(const std::vector<nimbel::common::Rect>& blocks,
                                                                 const std::vector<nimbel::common::Rect>& lines,
                                                                 bool use_text_extent);
  // One standard-table object per connected group of ruled borders (the list is reordered).
  static std::vector<nimbel::common::Object> compose_table_without_ai(
      std::vector<nimbel::common::PathObject>& line_paths);
};

// The gap tolerance for cutting line boxes into blocks: the most frequent whole-point gap between
// consecutive rows (the smallest on a tie) plus one, 9 when there is none.
int get_theta_line_gap_y(const std::vector<nimbel::common::Rect>& lines);

// Appends the union of each leaf's boxes, depth first.
void get_all_child_node_rect(const SortNode& node, std::vector<nimbel::common::Rect>& out);

}  // namespace morvent::core
