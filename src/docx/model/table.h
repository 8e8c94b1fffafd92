/*
 * Declares the table block, which owns its rows and holds table-wide widths, margins and borders.
 * Rows can be created by the constructor or added to the public `rows` vector, and the setters
 * store values in the form in which they are written. Cell access and merging both work on grid
 * positions and resolve merged areas to their anchor cell. Merge after the rows and cells are in
 * place, because merge links store positions rather than pointers.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "docx/model/node.h"
#include "docx/model/paragraph_style.h"
#include "docx/model/table_row.h"
#include "model/enums.h"

namespace razizov::model {

// A table block: rows of cells, grid widths in twips, borders and merges. Rows may hold
// different numbers of cells; the column count is the largest row's.
class Table final : public BlockNode {
 public:
  // Height rules are given per row, in a list parallel to the heights.
  enum class RowHeightRule : std::int32_t { Exact = 0, AtLeast = 1 };

  Table();
  Table(int rows, int columns);

  BlockKind kind() const override { return BlockKind::kTable; }

  void setWidth(int value, std::string type);
  // The 0 is only a placeholder, since "auto" leaves the width to the layout.
  void setWidthAuto() { setWidth(0, "auto"); }
  void setWidthPercent(double percent);
  void setTableColumnWidthsPt(const std::vector<int>& points);
  void setTableRowHeightsPt(const std::vector<int>& points,
                            const std::vector<RowHeightRule>& rules);
  void setAlignment(nimbel::common::AlignmentType value) { alignment = value; }
  void setTableLeftIndent(int value, std::string type);
  void setCellMarginTop(int value, std::string type);
  void setCellMarginBottom(int value, std::string type);
  void setCellMarginLeft(int value, std::string type);
  void setCellMarginRight(int value, std::string type);

  void setTopBorders(nimbel::common::CellBorderStyle style, double width, std::string color);
  void setBottomBorders(nimbel::common::CellBorderStyle style, double width, std::string color);
  void setLeftBorders(nimbel::common::CellBorderStyle style, double width, std::string color);
  void setRightBorders(nimbel::common::CellBorderStyle style, double width, std::string color);
  void setInsideHBorders(nimbel::common::CellBorderStyle style, double width, std::string color);
  void setInsideVBorders(nimbel::common::CellBorderStyle style, double width, std::string color);
  void setOutsideBorders(nimbel::common::CellBorderStyle style, double width,
                         const std::string& color);
  void setInsideBorders(nimbel::common::CellBorderStyle style, double width,
                        const std::string& color);
  void setAllBorders(nimbel::common::CellBorderStyle style, double width, const std::string& color);
  // Returns a border that is already enabled; a default DocxBorder is not.
  static DocxBorder make_border(nimbel::common::CellBorderStyle style, double width,
                                std::string color);

  int rowCount() const { return static_cast<int>(rows.size()); }
  int columnCount() const;
  // Throw std::out_of_range("rowIndex") for a bad index.
  TableRow& row(int index);
  const TableRow& row(int index) const;
  // The merge root of a position; bad indexes throw "rowIndex" or "columnIndex".
  TableCell& cell(int row, int column);
  const TableCell& cell(int row, int column) const;
  // Returns the position itself when the cell is not merged or the position lies outside the
  // table, and never throws for a bad index.
  CellPosition resolveMergedRoot(int row, int column) const;
  // Merges two adjacent cells or merged groups; false (and nothing changed) when refused.
  bool mergeCells(int row1, int column1, int row2, int column2);

  // Growing this vector can invalidate references obtained from row() and cell(). Inserting or
  // removing rows above a merged area also leaves its mergeRoot positions pointing at the old row
  // numbers.
  std::vector<TableRow> rows;
  std::string widthType = "auto";
  // Its unit comes from widthType: twips for "dxa", fiftieths of a percent for "pct".
  std::int32_t width = 0;
  // Set by setTableColumnWidthsPt; a later setWidth or setWidthAuto does not clear it.
  bool fixedLayout = false;
  std::optional<nimbel::common::AlignmentType> alignment;
  std::optional<TypedLength> leftIndent;
  // Not checked against columnCount(), so a caller changing the number of columns must update it
  // too.
  std::vector<std::int32_t> gridColumnWidths;  // twips
  std::optional<TypedLength> cellMarginTop;
  std::optional<TypedLength> cellMarginBottom;
  std::optional<TypedLength> cellMarginLeft;
  std::optional<TypedLength> cellMarginRight;
  // Both constructors enable all six borders, so a table without lines needs them disabled
  // explicitly.
  DocxBorder topBorder;
  DocxBorder bottomBorder;
  DocxBorder leftBorder;
  DocxBorder rightBorder;
  DocxBorder insideHBorder;
  DocxBorder insideVBorder;

 private:
  // Both helpers expect resolved anchor positions in ascending order, as mergeCells passes them,
  // and make every check before the first change.
  bool merge_horizontal(int row, int left, int right);
  bool merge_vertical(int column, int top, int bottom);
};

}  // namespace razizov::model
