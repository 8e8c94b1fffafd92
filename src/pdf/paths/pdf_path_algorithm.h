#pragma once

#include <vector>

#include "model/path_records.h"

namespace morvent::base {

// Ruled-table borders: clusters of crossing horizontal and vertical rules.
class PDFPathAlgorithm {
 public:
  // Every crossing tolerance of the border search, in points.
  static constexpr float kCrossingTolerance = 3.0f;

  // Groups of crossing rules that frame a table; `paths` comes back sorted by top, then left.
  // Each group's layer index is unset and its box all zeros: callers take the box from the
  // paths.
  static std::vector<nimbel::common::PathGroup> find_table_borders(
      std::vector<nimbel::common::PathObject>& paths);
  // One pass joining each group with every later group connected to it (or to what it grew to).
  static std::vector<nimbel::common::PathGroup> merge_connected_table_borders(
      const std::vector<nimbel::common::PathGroup>& groups);
  // A vertical rule of one group crosses a horizontal rule of the other.
  static bool is_connected_table_border(const nimbel::common::PathGroup& a,
                                        const nimbel::common::PathGroup& b);
};

}  // namespace morvent::base
