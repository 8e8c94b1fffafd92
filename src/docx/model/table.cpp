/*
 * Builds a table's rows, widths and borders, and merges its cells. A merge keeps every cell in its
 * row: the anchor cell carries the spans, and each absorbed cell is emptied and gets a mergeRoot
 * link. cell() and mergeCells() follow those links first, so a position inside a merged area
 * stands for its anchor. The links are plain row and column numbers, so they hold only while rows
 * and cells keep their places.
 */
#include "docx/model/table.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace razizov::model {

using nimbel::common::CellBorderStyle;

// A DocxBorder starts disabled, so without this call a new table would have no visible lines.
Table::Table() { setAllBorders(CellBorderStyle::kSingle, 0.5, "auto"); }

// Delegates first so that the default borders are in place; a zero or negative rowCount adds no
// rows.
Table::Table(int rowCount, int columns) : Table() {
  for (int index = 0; index < rowCount; ++index) rows.emplace_back(columns);
}

void Table::setWidth(int value, std::string type) {
  width = value;
  widthType = std::move(type);
}

// "pct" widths count fiftieths of a percent: 50 percent becomes 50 / 0.02 = 2500. The cast drops
// any remaining fraction.
void Table::setWidthPercent(double percent) { setWidth(static_cast<int>(percent / 0.02), "pct"); }

void Table::setTableColumnWidthsPt(const std::vector<int>& points) {
  gridColumnWidths.clear();
  for (int value : points)
    gridColumnWidths.push_back(static_cast<std::int32_t>(std::lround(value * 20.0)));
  // An empty list only clears the grid; width and layout stay as they were. Otherwise {72, 144}
  // points become 1440 and 2880 twips, and the table width becomes 4320 "dxa" with a fixed layout.
  if (gridColumnWidths.empty()) return;
  std::int32_t total = 0;
  for (std::int32_t twips : gridColumnWidths) total += twips;
  setWidth(total, "dxa");
  fixedLayout = true;
}

void Table::setTableRowHeightsPt(const std::vector<int>& points,
                                 const std::vector<RowHeightRule>& rules) {
  // Stops at the shortest of the three lists, so surplus rows, heights or rules are ignored.
  const std::size_t count = std::min({rows.size(), points.size(), rules.size()});
  for (std::size_t index = 0; index < count; ++index) {
    // Zero or a negative height means "leave this row as it is", not "clear it".
    if (points[index] <= 0) continue;
    rows[index].height = static_cast<std::int32_t>(std::lround(points[index] * 20.0));
    rows[index].heightRule = rules[index] == RowHeightRule::Exact ? "exact" : "atLeast";
  }
}

void Table::setTableLeftIndent(int value, std::string type) {
  leftIndent = TypedLength{value, std::move(type)};
}
void Table::setCellMarginTop(int value, std::string type) {
  cellMarginTop = TypedLength{value, std::move(type)};
}
void Table::setCellMarginBottom(int value, std::string type) {
  cellMarginBottom = TypedLength{value, std::move(type)};
}
void Table::setCellMarginLeft(int value, std::string type) {
  cellMarginLeft = TypedLength{value, std::move(type)};
}
void Table::setCellMarginRight(int value, std::string type) {
  cellMarginRight = TypedLength{value, std::move(type)};
}

DocxBorder Table::make_border(CellBorderStyle style, double width, std::string color) {
  // The final `true` enables the border; the writer skips a border that is not enabled.
  return DocxBorder{style, width, std::move(color), true};
}

void Table::setTopBorders(CellBorderStyle style, double width, std::string color) {
  topBorder = make_border(style, width, std::move(color));
}
void Table::setBottomBorders(CellBorderStyle style, double width, std::string color) {
  bottomBorder = make_border(style, width, std::move(color));
}
void Table::setLeftBorders(CellBorderStyle style, double width, std::string color) {
  leftBorder = make_border(style, width, std::move(color));
}
void Table::setRightBorders(CellBorderStyle style, double width, std::string color) {
  rightBorder = make_border(style, width, std::move(color));
}
void Table::setInsideHBorders(CellBorderStyle style, double width, std::string color) {
  insideHBorder = make_border(style, width, std::move(color));
}
void Table::setInsideVBorders(CellBorderStyle style, double width, std::string color) {
  insideVBorder = make_border(style, width, std::move(color));
}

void Table::setOutsideBorders(CellBorderStyle style, double width, const std::string& color) {
  setTopBorders(style, width, color);
  setBottomBorders(style, width, color);
  setLeftBorders(style, width, color);
  setRightBorders(style, width, color);
}

void Table::setInsideBorders(CellBorderStyle style, double width, const std::string& color) {
  setInsideHBorders(style, width, color);
  setInsideVBorders(style, width, color);
}

void Table::setAllBorders(CellBorderStyle style, double width, const std::string& color) {
  setOutsideBorders(style, width, color);
  setInsideBorders(style, width, color);
}

// The widest row decides, so a column below this count may still be absent from a shorter row. A
// table without rows gives 0.
int Table::columnCount() const {
  int count = 0;
  for (const TableRow& entry : rows) count = std::max(count, entry.columnCount());
  return count;
}

TableRow& Table::row(int index) {
  if (index < 0 || index >= rowCount()) throw std::out_of_range("rowIndex");
  return rows[static_cast<std::size_t>(index)];
}

const TableRow& Table::row(int index) const {
  if (index < 0 || index >= rowCount()) throw std::out_of_range("rowIndex");
  return rows[static_cast<std::size_t>(index)];
}

TableCell& Table::cell(int rowIndex, int column) {
  // Reuses the const overload; casting const away is valid because this object is itself not
  // const.
  return const_cast<TableCell&>(std::as_const(*this).cell(rowIndex, column));
}

const TableCell& Table::cell(int rowIndex, int column) const {
  if (rowIndex < 0) throw std::out_of_range("rowIndex");
  // An out-of-range position comes back unchanged, which leaves the range errors to the row and
  // cell lookups below.
  const CellPosition root = resolveMergedRoot(rowIndex, column);
  return row(root.first).cell(root.second);
}

// Follows mergeRoot links until it meets a cell without one. Links can chain: in a 2x2 table with
// both columns merged vertically and then joined, (1,1) points to (1,0), which points to (0,0). If
// a link leads outside the table, or 1023 links do not reach an anchor, the starting position is
// returned.
CellPosition Table::resolveMergedRoot(int rowIndex, int column) const {
  constexpr int kMaxHops = 1022;
  const CellPosition start{rowIndex, column};
  CellPosition current = start;
  int hops = 0;
  while (current.first >= 0 && current.first < rowCount() && current.second >= 0 &&
         current.second < rows[static_cast<std::size_t>(current.first)].columnCount()) {
    const TableCell& entry = rows[static_cast<std::size_t>(current.first)]
                                 .cells[static_cast<std::size_t>(current.second)];
    if (!entry.mergeRoot) return current;
    if (hops > kMaxHops) break;
    current = *entry.mergeRoot;
    ++hops;
  }
  return start;
}

bool Table::mergeCells(int row1, int column1, int row2, int column2) {
  if (std::min({row1, row2, column1, column2}) < 0) return false;
  if (row1 >= rowCount() || row2 >= rowCount()) return false;
  // Checks only against the widest row; the merge helpers check the rows concerned again.
  if (column1 >= columnCount() || column2 >= columnCount()) return false;
  const CellPosition first = resolveMergedRoot(row1, column1);
  const CellPosition second = resolveMergedRoot(row2, column2);
  // Anchors must share a row or a column. Diagonal pairs are refused, and so are two positions
  // already in the same merged area, since their anchors are equal.
  if (first.first == second.first && first.second != second.second) {
    return merge_horizontal(first.first, std::min(first.second, second.second),
                            std::max(first.second, second.second));
  }
  if (first.second == second.second && first.first != second.first) {
    return merge_vertical(first.second, std::min(first.first, second.first),
                          std::max(first.first, second.first));
  }
  return false;
}

// Every row of the merged area is checked to hold the covered range before anything
// changes, so a refused merge never leaves the table half-merged.
bool Table::merge_horizontal(int rowIndex, int left, int right) {
  TableRow& anchor_row = row(rowIndex);
  if (right >= anchor_row.columnCount()) return false;
  const TableCell& a = anchor_row.cell(left);
  const TableCell& b = anchor_row.cell(right);
  // Both areas must be equally tall, and the right one must start just where the left one ends:
  // with the left anchor in column 1 and colSpan 2, the right anchor has to be in column 3.
  if (a.covered || b.covered || a.rowSpan != b.rowSpan || right - left != a.colSpan) return false;
  // Computed before the loop, which overwrites the colSpan that `a` refers to.
  const int span = a.colSpan + b.colSpan;
  const int end = std::min(columnCount(), left + span);
  const int last_row = std::min(rowCount(), rowIndex + a.rowSpan);
  for (int index = rowIndex; index < last_row; ++index) {
    if (rows[static_cast<std::size_t>(index)].columnCount() < end) return false;
  }
  for (int index = rowIndex; index < last_row; ++index) {
    TableRow& target = rows[static_cast<std::size_t>(index)];
    target.cell(left).colSpan = span;
    for (int column = left + 1; column < end; ++column) {
      TableCell& swallowed = target.cell(column);
      // The content of an absorbed cell is discarded, not moved to the anchor.
      swallowed.blocks.clear();
      swallowed.covered = true;
      // Points to the left cell of the same row. In lower rows of a vertically merged area that
      // cell links on to the top anchor.
      swallowed.mergeRoot = CellPosition{index, left};
    }
  }
  anchor_row.cell(left).colSpan = span;
  return true;
}

bool Table::merge_vertical(int column, int top, int bottom) {
  if (column >= row(top).columnCount() || column >= row(bottom).columnCount()) return false;
  TableCell& a = row(top).cell(column);
  const TableCell& b = row(bottom).cell(column);
  // The vertical counterpart: equal widths, and the lower area must begin right below the upper
  // one.
  if (a.covered || b.covered || a.colSpan != b.colSpan || bottom - top != a.rowSpan) return false;
  // An upper area of 2 rows at row 0 and a single cell at row 2 give 3, so rows 1 and 2 become
  // continuations.
  const int span = a.rowSpan + b.rowSpan;
  a.vMerge = CellVMerge::Restart;
  a.rowSpan = span;
  const int last_row = std::min(rowCount(), top + span);
  for (int index = top + 1; index < last_row; ++index) {
    TableRow& target = rows[static_cast<std::size_t>(index)];
    if (column >= target.columnCount()) continue;
    TableCell& continued = target.cells[static_cast<std::size_t>(column)];
    // This also turns the lower area's former anchor from Restart into Continue, so that the
    // merged area has a single start.
    continued.vMerge = CellVMerge::Continue;
    continued.rowSpan = 1;
    // Each continuation needs the anchor's width so that its row still fills the same grid
    // columns.
    continued.colSpan = a.colSpan;
    continued.blocks.clear();
    // Links straight to the top anchor and replaces any link into the lower area.
    continued.mergeRoot = CellPosition{top, column};
  }
  return true;
}

}  // namespace razizov::model
