#pragma once

#include <vector>

#include "model/path_records.h"

namespace morvent::base {

// Filters and sorts of path lists (static members of `PDFPath`). Filters return copies in
// input order; sorts reorder their argument in place and are not stable.
class LineSegmentLists {
 public:
  // Dots, lines and dotted lines; with `axis_aligned_only` only dots and axis-parallel rules.
  static std::vector<nimbel::common::PathObject> get_line_segments(
      const std::vector<nimbel::common::PathObject>& paths, bool decompose,
      bool axis_aligned_only);
  // Every dot, and horizontal rules (dotted ones when `with_dotted`) with a positive thickness.
  static std::vector<nimbel::common::PathObject> get_horizontal_line_segments(
      const std::vector<nimbel::common::PathObject>& paths, bool with_dotted);
  // Vertical rules (dotted ones when `with_dotted`) with a positive thickness; never dots.
  static std::vector<nimbel::common::PathObject> get_vertical_line_segments(
      const std::vector<nimbel::common::PathObject>& paths, bool with_dotted);
  // Oblique lines, and every path that is neither line-like nor advanced.
  static std::vector<nimbel::common::PathObject> get_path_without_line_segments(
      const std::vector<nimbel::common::PathObject>& paths);
  static std::vector<nimbel::common::PathObject> get_advanced_paths(
      const std::vector<nimbel::common::PathObject>& paths);

  // By top then left (`exact` compares floats, otherwise their integer truncations).
  static void sort_path_objects_for_h_default(std::vector<nimbel::common::PathObject>& paths,
                                              bool exact);
  // By left then top.
  static void sort_path_objects_for_v_default(std::vector<nimbel::common::PathObject>& paths,
                                              bool exact);
  static void sort_path_objects_for_ttb(std::vector<nimbel::common::PathObject>& paths);
  static void sort_path_objects_for_ltr(std::vector<nimbel::common::PathObject>& paths);
  static void sort_path_by_layer_index(std::vector<nimbel::common::PathObject>& paths);
};

}  // namespace morvent::base
