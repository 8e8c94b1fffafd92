#pragma once

// A table's physical grid placed on the visual grid of a sheet page: every grid line mapped to
// a visual boundary, the cells rewritten in visual rows and columns.

#include <cstddef>
#include <vector>

#include "model/table_object.h"

namespace morvent::conversion::xlsx {

struct VisualTablePlacement {
  nimbel::common::TableObject table;  // rows, columns and cells counted from first_row/first_col
  int first_row = 0;                  // visual row boundary at which the table starts
  int first_col = 0;                  // visual column boundary at which the table starts
};

class VisualTableGrids {
 public:
  // Largest grids the coverage test and the matching look at (slots = rows x columns).
  static constexpr long long kMaxCoverageSlots = 10000000;
  static constexpr long long kMaxMatchingSlots = 1000000;
  // Largest sum over cells of the slots each covers, and largest number of slot visits of all
  // augmenting searches together; a table beyond either is left to the caller.
  static constexpr std::size_t kMaxCandidateEntries = 4000000;
  static constexpr std::size_t kMaxMatchingVisits = 20000000;

  // Every slot of the table is covered by exactly one cell with a valid position; the bit set
  // holds one bit per slot of this table.
  static bool table_has_complete_non_overlapping_grid(const nimbel::common::TableObject& table);
  // One visual boundary index per grid line, nearest first, strictly increasing and leaving
  // room for the remaining lines.
  static bool make_monotonic_visual_boundary_map(const std::vector<float>& grid,
                                                 const std::vector<float>& visual,
                                                 std::vector<int>& map);
  // The table when its cells cover every slot exactly once.
  static bool make_visual_table_from_exact_grid(const nimbel::common::TableObject& table,
                                                const std::vector<float>& x_boundaries,
                                                const std::vector<float>& y_boundaries,
                                                VisualTablePlacement& placement);
  // The table when its grid lines can be measured: cells matched to slots (an iterative
  // augmenting-path matching, each cell at most one slot, within kMaxMatchingVisits), free
  // slots given to the best scored candidate, the owned slots cut into rectangles, holes
  // filled with empty cells.
  static bool make_visual_table_from_complete_physical_grid(
      const nimbel::common::TableObject& table, const std::vector<float>& x_boundaries,
      const std::vector<float>& y_boundaries, VisualTablePlacement& placement);
  // First row and column at least 1, last ones not below the first and inside the grid.
  static bool has_valid_cell_position(const nimbel::common::CellPosition& position, int rows,
                                      int cols);
  static float centre_distance(const nimbel::common::Rect& a, const nimbel::common::Rect& b);
  // How well a slot belongs to a cell: overlap share, centre inside, centre distance.
  static float visual_table_slot_owner_score(const nimbel::common::Rect& cell,
                                             const nimbel::common::Rect& slot);
};

}  // namespace morvent::conversion::xlsx
