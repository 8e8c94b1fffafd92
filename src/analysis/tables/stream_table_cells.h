#pragma once

#include <vector>

#include "analysis/tables/stream_table_types.h"
#include "model/geometry.h"
#include "model/table_object.h"

namespace veltable {

// Grids of borderless tables from cell-sized boxes, and their rating against word boxes.
class StreamTableCells {
 public:
  // Rows from vertical clusters of the boxes and the horizontal rules, columns from boxes that
  // line up across rows; table-local boxes and lines. Sets type 3; the grid is replaced only
  // when columns were found. `final_pass` adds the vertical spans of header cells.
  static void parse_stream_table_cells(const std::vector<nimbel::common::Rect>& rects,
                                       nimbel::common::TableObject& table,
                                       const std::vector<nimbel::common::Line>& horizontal,
                                       const std::vector<nimbel::common::Line>& vertical,
                                       bool final_pass);

  // Rating of a grid against word boxes in the cells' coordinates; a table or box list that
  // cannot be rated keeps the lowest score.
  static StreamCandidateEvaluation evaluate_stream_candidate(
      const nimbel::common::TableObject& table, const std::vector<nimbel::common::Rect>& boxes);

  // The score of evaluate_stream_candidate; higher is better.
  static float score_table_candidate(const nimbel::common::TableObject& table,
                                     const std::vector<nimbel::common::Rect>& boxes);
};

}  // namespace veltable
