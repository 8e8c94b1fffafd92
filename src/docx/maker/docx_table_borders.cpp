/*
 * Translates border records into Word cell borders, from either of two sources: a complete grid
 * with one entry per position, or one entry per cell record. The grid path works on entries that
 * reconcile_shared_edges may have changed in place, so that step belongs before
 * apply_grid_cell_borders. Both paths reset the four outer sides first and then write the drawn
 * ones, with colours resolved against the fill of the cell's record.
 */
#include "docx/maker/docx_table_borders.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

#include "analysis/utils/color_similarity.h"
#include "docx/evidence/docx_table_records.h"
#include "utils/color_text.h"

namespace morvent::conversion::docx {

namespace {

using nimbel::common::BorderInfo;
using nimbel::common::CellBorderInfo;
using nimbel::common::CellBorderStyle;
using nimbel::common::Color;
using nimbel::common::TableObject;
using razizov::model::DocxBorder;
using razizov::model::Table;
using razizov::model::TableCell;

constexpr Color kOpaqueWhite{255, 255, 255, 255};

bool is_none(const BorderInfo& entry) { return entry.style == CellBorderStyle::kNone; }

// The two extra sides count as well, so a cell with nothing but a diagonal keeps prepare from
// resetting the table.
bool all_none(const CellBorderInfo& info) {
  return is_none(info.left) && is_none(info.right) && is_none(info.top) && is_none(info.bottom) &&
         is_none(info.side_5) && is_none(info.side_6);
}

DocxBorder none_border() { return Table::make_border(CellBorderStyle::kNone, 0.5, "auto"); }

// Touches the four outer sides and leaves the diagonal borders as they are.
void reset_sides(TableCell& cell) {
  cell.topBorder = none_border();
  cell.bottomBorder = none_border();
  cell.leftBorder = none_border();
  cell.rightBorder = none_border();
}

void reset_shown_cells(Table& word) {
  for (auto& row : word.rows) {
    for (TableCell& cell : row.cells) {
      if (!cell.covered) reset_sides(cell);
    }
  }
}

// Row by row order: row 2, column 3 of a table with 5 columns is 2 * 5 + 3 = 13. There is no range
// check, so callers keep row and column inside the grid.
std::size_t grid_index(const TableObject& table, int row, int column) {
  return static_cast<std::size_t>(row) * static_cast<std::size_t>(table.cols) + static_cast<std::size_t>(column);
}

// The fill of a grid position: the first coloured cell record whose rectangle holds the
// position's centre.
Color grid_fill(const TableObject& table, int row, int column) {
  const std::size_t index = grid_index(table, row, column);
  if (index >= grid_rects(table).size()) return kOpaqueWhite;
  const auto& rect = grid_rects(table)[index];
  const float x = (rect.left + rect.right) / 2.0f;
  const float y = (rect.top + rect.bottom) / 2.0f;
  // Rectangles and colours are paired by index; the shorter list sets the limit, so a record
  // without a colour is not looked at.
  const std::size_t records = std::min(table.table_cells.size(), table.cell_colors.size());
  for (std::size_t i = 0; i < records; ++i) {
    const auto& cell = table.table_cells[i].second;
    if (cell.left <= x && x <= cell.right && cell.top <= y && y <= cell.bottom) return table.cell_colors[i];
  }
  return kOpaqueWhite;
}

// A border that resembles either neighbouring fill counts as unseen, such as a white line beside a
// white cell.
bool visible_between(const BorderInfo& entry, const Color& a, const Color& b) {
  constexpr unsigned char kTolerance = 15;
  constexpr float kLuminanceRatio = 0.9f;
  return !is_none(entry) && !utils::ColorSimilarity::is_colors_similar(entry.color, a, kTolerance, kLuminanceRatio) &&
         !utils::ColorSimilarity::is_colors_similar(entry.color, b, kTolerance, kLuminanceRatio);
}

void share_visible_side(BorderInfo& first, BorderInfo& second, const Color& a, const Color& b) {
  // Both answers are taken before either entry changes. If both sides are visible, or neither is,
  // the two entries stay as they are.
  const bool first_visible = visible_between(first, a, b);
  const bool second_visible = visible_between(second, a, b);
  if (first_visible && !second_visible) second = first;
  if (second_visible && !first_visible) first = second;
}

// The preferred border along a run of grid positions (smaller distance, then larger coverage);
// none when the run is not drawn alike.
std::optional<BorderInfo> uniform_side(const TableObject& table, int row, int c0, int c1,
                                       BorderInfo CellBorderInfo::*side) {
  // Widths 1.00 and 1.04 count as alike, 1.00 and 1.10 do not. Style and colour must be equal.
  constexpr float kWidthTolerance = 0.05f;
  std::optional<BorderInfo> preferred;
  bool uniform = true;
  for (int c = c0; c <= c1; ++c) {
    const BorderInfo& entry = grid_borders(table)[grid_index(table, row, c)].*side;
    // Distance decides first: an entry at distance 1 beats one at 2 whatever their coverage. On a
    // full tie the earlier column stays preferred.
    if (!is_none(entry) &&
        (!preferred || entry.distance < preferred->distance ||
         (entry.distance == preferred->distance && entry.coverage > preferred->coverage))) {
      preferred = entry;
    }
    if (preferred) {
      uniform = uniform && entry.style == preferred->style && entry.color == preferred->color &&
                std::fabs(preferred->width - entry.width) < kWidthTolerance;
    }
  }
  return uniform ? preferred : std::nullopt;
}

}  // namespace

Color DocxTableBorders::record_fill(const TableObject& table, int record) {
  if (record >= 0 && static_cast<std::size_t>(record) < table.cell_colors.size()) {
    return table.cell_colors[static_cast<std::size_t>(record)];
  }
  return kOpaqueWhite;
}

DocxBorder DocxTableBorders::word_border(const BorderInfo& entry, const Color& fill) {
  constexpr double kMinimumWidth = 0.5;
  // Widths are rounded to quarters and then raised to the minimum: 1.1 becomes 1.0, while 0.2
  // becomes 0.25 and ends as 0.5.
  const double quarters = std::round(static_cast<double>(entry.width) * 4.0) / 4.0;
  return Table::make_border(entry.style, std::max(kMinimumWidth, quarters),
                            utils::ColorText::color_to_hex_string(entry.color, fill));
}

void DocxTableBorders::prepare(Table& word, const TableObject& table) {
  if (table.table_cells.empty()) return;
  const std::size_t records = table.table_cells.size();
  const auto& borders = grid_complete(table) ? grid_borders(table) : record_borders(table);
  // Too few border records would put the end iterator below past the list, and the cells without a
  // record could not be judged, so the Word table is left alone.
  if (!grid_complete(table) && borders.size() < records) return;
  const auto end = grid_complete(table) ? borders.end() : borders.begin() + static_cast<std::ptrdiff_t>(records);
  if (std::all_of(borders.begin(), end, all_none)) reset_shown_cells(word);
}

void DocxTableBorders::reconcile_shared_edges(TableObject& table) {
  if (!grid_complete(table)) return;
  auto& borders = grid_borders(table);
  // Pairs the bottom of each row with the top of the next. A grid of 3 rows and 2 columns has 4
  // such pairs here and 3 left-right pairs in the loop after it.
  for (int r = 0; r + 1 < table.rows; ++r) {
    for (int c = 0; c < table.cols; ++c) {
      share_visible_side(borders[grid_index(table, r, c)].bottom, borders[grid_index(table, r + 1, c)].top,
                         grid_fill(table, r, c), grid_fill(table, r + 1, c));
    }
  }
  for (int r = 0; r < table.rows; ++r) {
    for (int c = 1; c < table.cols; ++c) {
      share_visible_side(borders[grid_index(table, r, c - 1)].right, borders[grid_index(table, r, c)].left,
                         grid_fill(table, r, c - 1), grid_fill(table, r, c));
    }
  }
}

bool DocxTableBorders::apply_grid_cell_borders(TableCell& cell, const TableObject& table, int row, int c0, int c1,
                                               int record) {
  // These checks come before the cell is changed, so a false result leaves its borders untouched.
  // They also give grid_index and uniform_side the valid range they need.
  if (row < 0 || c0 < 0 || !grid_complete(table)) return false;
  if (row >= table.rows || c1 < c0 || c1 >= table.cols) return false;
  const Color fill = record_fill(table, record);
  const auto& borders = grid_borders(table);
  reset_sides(cell);
  // A cell spanning columns 1 to 3 takes its left side from column 1 and its right side from
  // column 3; borders between the spanned columns are not read.
  const BorderInfo& left = borders[grid_index(table, row, c0)].left;
  const BorderInfo& right = borders[grid_index(table, row, c1)].right;
  if (!is_none(left)) cell.leftBorder = word_border(left, fill);
  if (!is_none(right)) cell.rightBorder = word_border(right, fill);
  // Top and bottom run across all spanned columns, so one Word border can stand for them just when
  // uniform_side finds one; otherwise the side stays none from the reset.
  if (const auto top = uniform_side(table, row, c0, c1, &CellBorderInfo::top)) cell.topBorder = word_border(*top, fill);
  if (const auto bottom = uniform_side(table, row, c0, c1, &CellBorderInfo::bottom)) {
    cell.bottomBorder = word_border(*bottom, fill);
  }
  return true;
}

void DocxTableBorders::apply_record_cell_borders(TableCell& cell, const TableObject& table, int record) {
  // An index outside the border records leaves the cell unchanged.
  if (record < 0 || static_cast<std::size_t>(record) >= record_borders(table).size()) return;
  const CellBorderInfo& info = record_borders(table)[static_cast<std::size_t>(record)];
  const Color fill = record_fill(table, record);
  reset_sides(cell);
  const std::pair<const BorderInfo*, DocxBorder*> sides[] = {
      {&info.left, &cell.leftBorder},  {&info.right, &cell.rightBorder},   {&info.top, &cell.topBorder},
      {&info.bottom, &cell.bottomBorder}, {&info.side_5, &cell.tl2brBorder}, {&info.side_6, &cell.tr2blBorder}};
  // The diagonals are not part of the reset, so a diagonal without a drawn entry keeps what the
  // cell already had.
  for (const auto& [entry, target] : sides) {
    if (!is_none(*entry)) *target = word_border(*entry, fill);
  }
}

}  // namespace morvent::conversion::docx
