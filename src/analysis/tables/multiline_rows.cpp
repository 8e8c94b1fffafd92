// A grid row whose cells mostly hold several stacked paragraphs becomes one row per paragraph.
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "analysis/spans/near_white_text.h"
#include "analysis/tables/table_row_repairs.h"
#include "analysis/tables/table_top.h"

namespace morvent::core {
namespace {

using nimbel::common::CellPosition;
using nimbel::common::Color;
using nimbel::common::Rect;
using nimbel::common::TableObject;
using nimbel::common::TextObject;

// Several cells that are clearly coloured: such a table keeps its rows.
bool has_coloured_cells(const TableObject& table) {
  constexpr unsigned char kTolerance = 12;
  constexpr float kLuminance = 0.92f;
  constexpr std::size_t kMinColoured = 2;
  std::size_t painted = 0;
  std::size_t coloured = 0;
  for (const Color& colour : table.cell_colors) {
    // Fully transparent colours count as unpainted, so they do not dilute the share tested below.
    if (colour.a == 0) continue;
    ++painted;
    if (!utils::NearWhiteText::is_near_white(colour, kTolerance, kLuminance)) ++coloured;
  }
  // At least two coloured cells must make up a quarter of the painted ones: 2 of 8 is enough, 2 of
  // 9 is not.
  return painted > 0 && coloured >= kMinColoured && coloured * 4 >= painted;
}

// The row's cells and the largest paragraph count among them, when most of its cells
// (at least 3 in all) hold several paragraphs.
struct RowShape {
  // Indexes into table_cells, which also address cell_texts and cell_colors because the three
  // lists run in parallel.
  std::vector<std::size_t> cells;
  std::size_t k = 1;
};

std::optional<RowShape> stacked_row(const TableObject& table, int32_t r) {
  constexpr std::size_t kMinCells = 3;
  RowShape shape;
  std::size_t stacked = 0;
  for (std::size_t i = 0; i < table.table_cells.size(); ++i) {
    const CellPosition& p = table.table_cells[i].first;
    // Cells that span further rows take no part: they count neither towards the minimum nor as
    // stacked.
    if (p.start_row != r || p.end_row != r) continue;
    shape.cells.push_back(i);
    const std::size_t n = table.cell_texts[i].size();
    if (n > 1) {
      ++stacked;
      shape.k = std::max(shape.k, n);
    }
  }
  // Exactly half is enough: 2 stacked cells of 4 pass, 2 of 5 do not.
  if (shape.cells.size() < kMinCells || shape.k < 2 || 2 * stacked < shape.cells.size()) return std::nullopt;
  return shape;
}

// The split lines between the stacked paragraphs, from the row's top to its bottom boundary.
std::optional<std::vector<float>> split_lines(const TableObject& table, const RowShape& shape, float top,
                                              float bottom) {
  // One vertical extent per paragraph level, joined over the cells that have that level.
  std::vector<std::optional<std::pair<float, float>>> extents(shape.k);
  for (std::size_t i : shape.cells) {
    const std::vector<TextObject>& paragraphs = table.cell_texts[i];
    // Only cells with exactly k paragraphs tell where the levels lie. With fewer, it is unknown
    // which level a paragraph belongs to.
    if (paragraphs.size() != shape.k) continue;
    for (std::size_t j = 0; j < shape.k; ++j) {
      const Rect& box = paragraphs[j].rect;
      if (!box.valid()) continue;
      auto& e = extents[j];
      e = e ? std::pair{std::min(e->first, box.top), std::max(e->second, box.bottom)} : std::pair{box.top, box.bottom};
    }
  }
  // A level without a single valid box has no known place, so the row stays whole.
  if (std::any_of(extents.begin(), extents.end(), [](const auto& e) { return !e; })) return std::nullopt;
  std::vector<float> lines{top};
  for (std::size_t j = 1; j < shape.k; ++j) {
    // Each level must start strictly below the end of the one above, over all the cells together.
    // If one cell's second paragraph starts beside another cell's first, no straight line parts
    // them.
    if (!(extents[j]->first > extents[j - 1]->second)) return std::nullopt;
    // The line runs midway through the gap: a level ending at 112 and the next starting at 116 are
    // split at 114.
    const float line = (extents[j - 1]->second + extents[j]->first) / 2;
    // Lines must rise strictly and stay inside the row, so that no sub-row is empty.
    if (!(line > lines.back() && line < bottom)) return std::nullopt;
    lines.push_back(line);
  }
  lines.push_back(bottom);
  return lines;
}

// Whole-point heights of the sub-rows in proportion to their extents, each at least 1.
std::optional<std::vector<int32_t>> sub_row_heights(int32_t row_height, const std::vector<float>& lines) {
  const auto k = static_cast<int32_t>(lines.size() - 1);
  // A row lower than its number of sub-rows is raised, since each of them needs at least 1 point.
  const int32_t h = std::max(row_height, k);
  const float span = lines.back() - lines.front();
  if (!(span > 0.0f)) return std::nullopt;
  std::vector<int32_t> heights;
  int32_t remaining = h;
  for (int32_t j = 0; j + 1 < k; ++j) {
    const float part = lines[static_cast<std::size_t>(j) + 1] - lines[static_cast<std::size_t>(j)];
    int32_t value = std::max(static_cast<int32_t>(std::lround(part / span * static_cast<float>(h))), 1);
    value = std::min(value, remaining - (k - 1 - j));
    heights.push_back(value);
    remaining -= value;
  }
  heights.push_back(std::max(remaining, 1));
  return heights;
}

// The box of sub-row j of a split cell: between its split lines, clamped into the old box.
Rect sub_row_box(const Rect& old, const std::vector<float>& lines, std::size_t j) {
  if (!old.valid()) return old;
  const std::size_t k = lines.size() - 1;
  // The first piece keeps the cell's own top and the last its own bottom, so a box that reaches
  // past the row boundaries loses nothing.
  const float top = j == 0 ? old.top : std::clamp(lines[j], old.top, old.bottom);
  const float bottom = j + 1 == k ? old.bottom : std::clamp(lines[j + 1], old.top, old.bottom);
  // When clamping leaves no height, because the cell's box lies beside this sub-row, the piece
  // takes the whole old box.
  if (!(bottom > top)) return old;
  return {old.left, top, old.right, bottom};
}

// Writes new parallel lists in which row r takes up k rows. The pieces of one cell are stored one
// after another, so the cells are no longer sorted by row afterwards.
void rebuild_cells(TableObject& table, int32_t r, const std::vector<float>& lines) {
  const std::size_t k = lines.size() - 1;
  const auto extra = static_cast<int32_t>(k - 1);
  decltype(table.table_cells) cells;
  decltype(table.cell_texts) texts;
  decltype(table.cell_colors) colours;
  for (std::size_t i = 0; i < table.table_cells.size(); ++i) {
    // This is a copy, so the changes to position below do not touch the table while it is being
    // read.
    auto [position, box] = table.table_cells[i];
    if (position.start_row == r && position.end_row == r && table.cell_texts[i].size() == k) {
      for (std::size_t j = 0; j < k; ++j) {
        CellPosition sub = position;
        sub.start_row = sub.end_row = r + static_cast<int32_t>(j);
        cells.emplace_back(sub, sub_row_box(box, lines, j));
        texts.push_back({std::move(table.cell_texts[i][j])});
        colours.push_back(table.cell_colors[i]);
      }
      continue;
    }
    // A cell that touches row r but is not split stretches over all the new rows, and cells below
    // move down. With r = 2 and k = 3, a cell in rows 1 to 3 then covers 1 to 5, and one in row 4
    // moves to row 6.
    if (position.start_row <= r && position.end_row >= r) {
      position.end_row += extra;
    } else if (position.start_row > r) {
      position.start_row += extra;
      position.end_row += extra;
    }
    cells.emplace_back(position, box);
    texts.push_back(std::move(table.cell_texts[i]));
    colours.push_back(table.cell_colors[i]);
  }
  table.table_cells = std::move(cells);
  table.cell_texts = std::move(texts);
  table.cell_colors = std::move(colours);
}

// Every check comes before the first change, so a false result leaves the table as it was.
bool split_row(TableObject& table, int32_t r, const std::vector<float>& bounds) {
  const std::optional<RowShape> shape = stacked_row(table, r);
  const float top = bounds[static_cast<std::size_t>(r) - 1];
  const float bottom = bounds[static_cast<std::size_t>(r)];
  if (!shape || !(top < bottom)) return false;
  const std::optional<std::vector<float>> lines = split_lines(table, *shape, top, bottom);
  if (!lines) return false;
  const std::size_t row = static_cast<std::size_t>(r) - 1;
  const std::optional<std::vector<int32_t>> heights = sub_row_heights(table.height_of_rows[row], *lines);
  if (!heights) return false;
  table.height_of_rows.erase(table.height_of_rows.begin() + static_cast<std::ptrdiff_t>(row));
  table.height_of_rows.insert(table.height_of_rows.begin() + static_cast<std::ptrdiff_t>(row), heights->begin(),
                              heights->end());
  rebuild_cells(table, r, *lines);
  table.rows += static_cast<int32_t>(shape->k) - 1;
  // These lists describe the grid before the split and would not match the new row count.
  table.merged_rects.clear();
  table.row_borders.clear();
  table.col_borders.clear();
  return true;
}

bool split_first_stacked_row(TableObject& table) {
  // The lists must be of equal length because the steps below use one index for all three.
  if (table.rows <= 0 || table.cols <= 0 || table.height_of_rows.size() < static_cast<std::size_t>(table.rows) ||
      table.table_cells.size() != table.cell_texts.size() || table.table_cells.size() != table.cell_colors.size()) {
    return false;
  }
  const std::vector<float> bounds = get_absolute_row_boundaries(table);
  if (bounds.size() != static_cast<std::size_t>(table.rows) + 1) return false;
  for (int32_t r = 1; r <= table.rows; ++r) {
    // Stop after one split: the bounds and row numbers belong to the old grid and must be computed
    // afresh before the next row is tried.
    if (split_row(table, r, bounds)) return true;
  }
  return false;
}

}  // namespace

void normalize_multiline_table_rows(TableObject& table) {
  if (has_coloured_cells(table)) return;
  // The loop ends because a split row cannot split again: its new rows hold one-paragraph cells,
  // and the cells left whole now span several rows, which stacked_row skips.
  while (split_first_stacked_row(table)) {
  }
}

}  // namespace morvent::core
