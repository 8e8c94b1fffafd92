/*
 * Chooses for each table row between an exact height and a minimum one, and records the reason.
 * Checks on the whole table come first, and a failure there makes every row AtLeast with the same
 * reason. Otherwise rows start Exact, lose that when a cell touching them is not proven to fit,
 * and rows without content must also have a long enough rule to keep it. A separate step takes the
 * bottom border's width off a row height given in twips.
 */
#include "docx/evidence/table_row_heights.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "docx/evidence/docx_table_records.h"
#include "docx/evidence/table_cell_fit.h"

namespace morvent::conversion::docx {

namespace {

using nimbel::common::CellBorderStyle;
using nimbel::common::Rect;
using nimbel::common::TableObject;
using razizov::model::DocxBorder;
using Rule = razizov::model::Table::RowHeightRule;

constexpr float kGridLineTolerance = 1.5f;  // points a grid rectangle may lie off its grid line
constexpr double kRuledShare = 0.8;         // of the table width a rule must run along

// Number of grid entries expected. A negative column count is raised to 0, since casting it to an
// unsigned type would give a huge number.
std::size_t positions(const TableObject& table) {
  return static_cast<std::size_t>(table.rows) * static_cast<std::size_t>(std::max(table.cols, 0));
}

// The answer when the table as a whole cannot be relied on. The height list may be too short here,
// so rows beyond its end get height 0.
std::vector<DocxTableRowHeightDecision> uniform(const TableObject& table, int reason) {
  std::vector<DocxTableRowHeightDecision> decisions;
  for (std::size_t r = 0; r < static_cast<std::size_t>(table.rows); ++r) {
    decisions.push_back({r < table.height_of_rows.size() ? table.height_of_rows[r] : 0, Rule::AtLeast, reason});
  }
  return decisions;
}

// The later steps depend on this: one height per row and one width per column, each at least 1,
// make the indexing in grid_aligned and the main function valid.
bool geometry_usable(const TableObject& table) {
  auto at_least_one = [](std::int32_t value) { return value >= 1; };
  return table.cols >= 1 && table.rect.valid() && table.height_of_rows.size() == static_cast<std::size_t>(table.rows) &&
         table.width_of_cols.size() == static_cast<std::size_t>(table.cols) &&
         std::all_of(table.height_of_rows.begin(), table.height_of_rows.end(), at_least_one) &&
         std::all_of(table.width_of_cols.begin(), table.width_of_cols.end(), at_least_one);
}

// Grid lines from the table's corner by the row heights (column widths); the last is the
// table's far edge.
std::vector<float> grid_lines(float start, float end, const std::vector<std::int32_t>& sizes) {
  // Returns one more line than there are sizes. From 100 to 151 with sizes 20 and 30 the lines are
  // 100, 120 and 151: the last is the real edge, not the sum 150, so the whole-number sizes need
  // not add up exactly.
  std::vector<float> lines{start};
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    lines.push_back(i + 1 == sizes.size() ? end : lines.back() + static_cast<float>(sizes[i]));
  }
  return lines;
}

// The limit is inclusive: for a line at 120, a side at 121.5 passes and one at 121.6 does not. NaN
// and infinite sides fail.
bool near(float side, float line) { return std::isfinite(side) && std::fabs(side - line) <= kGridLineTolerance; }

// Call only after geometry_usable, because the line lists are indexed up to rows and cols. One
// rectangle that is invalid or off on any side rejects the whole grid.
bool grid_aligned(const TableObject& table) {
  const auto& grid = grid_rects(table);
  if (grid.size() != positions(table)) return false;
  const std::vector<float> rows = grid_lines(table.rect.top, table.rect.bottom, table.height_of_rows);
  const std::vector<float> cols = grid_lines(table.rect.left, table.rect.right, table.width_of_cols);
  for (std::size_t r = 0; r < static_cast<std::size_t>(table.rows); ++r) {
    for (std::size_t c = 0; c < static_cast<std::size_t>(table.cols); ++c) {
      const Rect& g = grid[r * static_cast<std::size_t>(table.cols) + c];
      if (!g.valid() || !near(g.left, cols[c]) || !near(g.right, cols[c + 1]) || !near(g.top, rows[r]) ||
          !near(g.bottom, rows[r + 1])) {
        return false;
      }
    }
  }
  return true;
}

// Positions are 1-based and inclusive. The main function uses them to index its decisions without
// another check, so one bad cell has to stop it beforehand.
bool cells_inside_grid(const TableObject& table) {
  return std::all_of(table.table_cells.begin(), table.table_cells.end(), [&table](const auto& cell) {
    const auto& p = cell.first;
    return p.start_row >= 1 && p.end_row >= p.start_row && p.end_row <= table.rows && p.start_col >= 1 &&
           p.end_col >= p.start_col && p.end_col <= table.cols;
  });
}

// A row without content that a visible rule runs along, above or below, for most of the width.
bool ruled_across(const TableObject& table, int row) {
  const auto& grid = grid_rects(table);
  const auto& borders = grid_borders(table);
  if (!(table.rect.width() > 0.0f) || grid.size() != positions(table) || borders.size() != positions(table)) {
    return false;
  }
  // The two sides are summed separately and never combined. In a table 500 pt wide, 300 pt of rule
  // above and 300 pt below do not reach the required 400 pt.
  double top = 0.0;
  double bottom = 0.0;
  for (int c = 0; c < table.cols; ++c) {
    const std::size_t position = static_cast<std::size_t>(row) * static_cast<std::size_t>(table.cols) + static_cast<std::size_t>(c);
    if (borders[position].top.style != CellBorderStyle::kNone) top += grid[position].width();
    if (borders[position].bottom.style != CellBorderStyle::kNone) bottom += grid[position].width();
  }
  return std::max(top, bottom) >= kRuledShare * table.rect.width();
}

bool drawn(const DocxBorder& border) { return border.enabled && border.style != CellBorderStyle::kNone; }

std::int32_t border_twips(double width) { return static_cast<std::int32_t>(std::lround(width * 20.0)); }

// The widest drawn bottom border of the row's shown cells; empty when none of them sets one.
std::optional<double> widest_cell_bottom(const razizov::model::TableRow& row) {
  // Empty and 0 mean different things here. A cell whose enabled border has style none gives 0,
  // which still overrides the table's own border in the caller, while empty lets that border
  // apply.
  std::optional<double> widest;
  for (const auto& cell : row.cells) {
    if (cell.covered || !cell.bottomBorder.enabled) continue;
    const double width = drawn(cell.bottomBorder) ? cell.bottomBorder.width : 0.0;
    widest = std::max(widest.value_or(0.0), width);
  }
  return widest;
}

}  // namespace

std::vector<DocxTableRowHeightDecision> resolve_docx_table_row_height_decisions(const TableObject& table) {
  if (table.rows < 1) return {};
  const auto rows = static_cast<std::size_t>(table.rows);
  // The order matters: the grid check needs usable sizes, and the first check to fail supplies the
  // reason for all rows.
  if (!geometry_usable(table)) return uniform(table, kTableGeometryUnusable);
  if (!grid_aligned(table)) return uniform(table, kGridMisaligned);
  if (!cells_inside_grid(table)) return uniform(table, kCellOutsideGrid);
  std::vector<DocxTableRowHeightDecision> decisions;
  for (std::size_t r = 0; r < rows; ++r) decisions.push_back({table.height_of_rows[r], Rule::Exact, kRowContentFits});
  // Marks the rows touched by a cell with content, whether or not that content fits.
  std::vector<bool> covered(rows, false);
  for (std::size_t i = 0; i < table.table_cells.size(); ++i) {
    const DocxCellFit fit = judge_docx_table_cell_fit(table, i);
    const auto& p = table.table_cells[i].first;
    // The verdict applies to each row the cell spans: a cell in rows 2 to 4 affects indexes 1 to
    // 3.
    for (int r = p.start_row - 1; r < p.end_row; ++r) {
      const auto row = static_cast<std::size_t>(r);
      covered[row] = covered[row] || fit.content;
      // Only a row that is still Exact is changed, so it keeps the reason of the first failing
      // cell in table order.
      if (fit.reason != kRowContentFits && decisions[row].rule == Rule::Exact) {
        decisions[row].rule = Rule::AtLeast;
        decisions[row].reason = fit.reason;
      }
    }
  }
  for (std::size_t r = 0; r < rows; ++r) {
    // Rows already lowered to AtLeast keep the cell's reason, and rows with fitting content need
    // no rule.
    if (decisions[r].rule != Rule::Exact || covered[r]) continue;
    if (!ruled_across(table, static_cast<int>(r))) {
      decisions[r].rule = Rule::AtLeast;
      decisions[r].reason = kRowUnruledWithoutContent;
    } else {
      // The row stays Exact here; only the reason changes, so a reason other than kRowContentFits
      // does not by itself mean a minimum height.
      decisions[r].reason = kRowRuledWithoutContent;
    }
  }
  return decisions;
}

// A 400-twip row with a 0.5 pt bottom border gives 400 - 10 = 390. A row index outside the table
// has no border taken off.
std::int32_t resolve_docx_table_serialized_row_height_twips(const razizov::model::Table& table, int row,
                                                            std::int32_t height_twips) {
  std::int32_t height = height_twips;
  if (row >= 0 && row < table.rowCount()) {
    if (const auto widest = widest_cell_bottom(table.rows[static_cast<std::size_t>(row)])) {
      height -= border_twips(*widest);
    } else {
      // Used only when no shown cell sets a bottom border: the last row then takes the table's
      // bottom border, and the others take the inside horizontal one.
      const DocxBorder& border = row + 1 == table.rowCount() ? table.bottomBorder : table.insideHBorder;
      if (drawn(border)) height -= border_twips(border.width);
    }
  }
  // A border as thick as the row or thicker leaves nothing, and the result is 0 rather than a
  // negative height.
  return height < 1 ? 0 : height;
}

}  // namespace morvent::conversion::docx
