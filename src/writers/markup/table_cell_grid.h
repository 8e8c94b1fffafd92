#pragma once

#include <cstdint>
#include <vector>

#include "model/table_object.h"

namespace morvent::conversion {

// Where a table's cell records lie on its rows x cols grid. A record is placed only when its
// area lies inside the grid and overlaps no record placed before it; others are logged and
// left out. A grid above a size bound holds no positions (logged).
class TableCellGrid {
 public:
  enum Mark : std::uint8_t { kFree = 0, kFirst = 1, kCovered = 2 };

  explicit TableCellGrid(const nimbel::common::TableObject& table);

  // False when the table's size is negative or above the bound.
  bool usable() const { return usable_; }
  int rows() const { return rows_; }
  int cols() const { return cols_; }
  Mark mark(int row, int col) const { return marks_[index(row, col)]; }
  // The index in the table's cell records of the record whose first position this is; -1 at
  // any other position.
  int record(int row, int col) const {
    return mark(row, col) == kFirst ? owners_[index(row, col)] : -1;
  }
  // The index of the record that covers this position, first or not; -1 at a free one.
  int owner(int row, int col) const { return owners_[index(row, col)]; }

 private:
  std::size_t index(int row, int col) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(cols_) +
           static_cast<std::size_t>(col);
  }
  bool place(const nimbel::common::CellPosition& cell, int record);

  bool usable_ = false;
  int rows_ = 0;
  int cols_ = 0;
  std::vector<Mark> marks_;
  std::vector<int> owners_;
};

}  // namespace morvent::conversion
