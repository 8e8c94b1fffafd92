#pragma once

#include <vector>

#include "analysis/layout/text_cell_rows.h"
#include "model/geometry.h"
#include "model/path_records.h"

namespace morvent::core {

// Tables drawn without any rule, as statistics are printed: rows that end in two or more
// figures standing in columns, with a stub of labels (sub-rows indented, group rows holding a
// label alone) and a header row over the figure columns.
class FigureColumnTables {
 public:
  // Fewest rows ending in figures that make a table.
  static constexpr std::size_t kMinFigureRows = 3;

  // The box of each such table, from its header to its last row and from its stub to its
  // last figure column. A box that any of the page's rules crosses is left out: figures among
  // rules belong to a ruled table, which the rules describe better.
  static std::vector<nimbel::common::Rect> find(const std::vector<TextCellRow>& rows,
                                                const std::vector<nimbel::common::PathObject>& line_segments);
};

}  // namespace morvent::core
