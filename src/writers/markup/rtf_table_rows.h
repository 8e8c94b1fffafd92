#pragma once

#include <string>
#include <vector>

#include "model/table_object.h"
#include "writers/markup/rtf_formats.h"

namespace velrtf {

// A table as the RTF emitter takes it: column widths and row heights in points and the cells
// row by row. A merged cell is one cell over its columns, its text in its first row and the
// rows below it merged into it; a grid position that no cell covers is an empty cell. Without
// widths or heights of the grid's size the table's box is shared out evenly. Empty for a table
// whose grid cannot be laid out.
class RtfTableRows {
 public:
  explicit RtfTableRows(const nimbel::common::TableObject& table);

  const std::vector<int>& column_widths() const { return widths_; }
  const std::vector<int>& row_heights() const { return heights_; }
  const std::vector<std::vector<librtf::RtfCell>>& cells() const { return cells_; }

 private:
  std::vector<int> widths_;
  std::vector<int> heights_;
  std::vector<std::vector<librtf::RtfCell>> cells_;
};

}  // namespace velrtf
