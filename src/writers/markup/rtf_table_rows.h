#pragma once

#include <string>
#include <vector>

#include "model/table_object.h"

namespace velrtf {

// A table as the RTF emitter takes it: column widths and row heights in points and the cell
// texts row by row, each text at its cell's first grid position (a merged cell's other
// positions stay empty). Without widths or heights of the grid's size the table's box is
// shared out evenly. Empty for a table whose grid cannot be laid out.
class RtfTableRows {
 public:
  explicit RtfTableRows(const nimbel::common::TableObject& table);

  const std::vector<int>& column_widths() const { return widths_; }
  const std::vector<int>& row_heights() const { return heights_; }
  const std::vector<std::vector<std::string>>& texts() const { return texts_; }

 private:
  std::vector<int> widths_;
  std::vector<int> heights_;
  std::vector<std::vector<std::string>> texts_;
};

}  // namespace velrtf
