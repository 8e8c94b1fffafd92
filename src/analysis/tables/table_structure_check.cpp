// Whether a recognised grid is consistent with its box, its cells and the text inside it.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "analysis/tables/source_glyphs.h"
#include "analysis/tables/table_limits.h"
#include "analysis/tables/table_parser.h"

namespace morvent::core {
namespace {

using nimbel::common::ObjectType;
using nimbel::common::Rect;
using nimbel::common::TableObject;

// Grid lines from the start edge and the extents; empty when an extent is below 1.
std::vector<float> grid_lines(float start, const std::vector<int32_t>& extents) {
  std::vector<float> lines{start};
  for (int32_t extent : extents) {
    if (extent < 1) return {};
    lines.push_back(lines.back() + static_cast<float>(extent));
  }
  return lines;
}

// A NaN on either side compares false and so counts as not near.
bool near(float a, float b, float tolerance) { return std::fabs(a - b) <= tolerance; }

// Working data of one check: lines_reach_box fills the lines and tolerances, cells_tile_grid the
// slots, and glyphs_in_their_cells reads them all.
struct Grid {
  std::vector<float> rows;  // rows + 1 lines
  std::vector<float> cols;
  float tol_r = 0.0f;
  float tol_c = 0.0f;
  std::vector<int> slots;  // cell index per slot, -1 free
};

// The extents must match the row and column counts exactly, because the later steps index the
// lines by cell position without a bounds check of their own.
bool has_sized_grid(const TableObject& t) {
  return t.rect.valid() && has_bounded_grid(t) && t.height_of_rows.size() == static_cast<std::size_t>(t.rows) &&
         t.width_of_cols.size() == static_cast<std::size_t>(t.cols) && !t.table_cells.empty();
}

bool lines_reach_box(const TableObject& t, Grid& grid) {
  grid.rows = grid_lines(t.rect.top, t.height_of_rows);
  grid.cols = grid_lines(t.rect.left, t.width_of_cols);
  if (grid.rows.empty() || grid.cols.empty()) return false;
  // Extents are whole numbers, so each may be off by half a point and the error adds up along the
  // grid. Ten rows allow 0.5 * 10 + 1 = 6 points.
  grid.tol_r = 0.5f * static_cast<float>(t.rows) + 1.0f;
  grid.tol_c = 0.5f * static_cast<float>(t.cols) + 1.0f;
  return near(grid.rows.back(), t.rect.bottom, grid.tol_r) && near(grid.cols.back(), t.rect.right, grid.tol_c);
}

// Every cell sits on the grid lines and the cells cover each slot exactly once.
bool cells_tile_grid(const TableObject& t, Grid& grid) {
  grid.slots.assign(static_cast<std::size_t>(t.rows) * static_cast<std::size_t>(t.cols), -1);
  for (std::size_t i = 0; i < t.table_cells.size(); ++i) {
    const auto& [p, box] = t.table_cells[i];
    // Positions count from 1 and include their end. The range test has to come before the line
    // lookups below, which use the positions as indices.
    if (!box.valid() || p.start_row < 1 || p.start_row > p.end_row || p.end_row > t.rows || p.start_col < 1 ||
        p.start_col > p.end_col || p.end_col > t.cols) {
      return false;
    }
    if (!near(box.left, grid.cols[p.start_col - 1], grid.tol_c) || !near(box.right, grid.cols[p.end_col], grid.tol_c) ||
        !near(box.top, grid.rows[p.start_row - 1], grid.tol_r) || !near(box.bottom, grid.rows[p.end_row], grid.tol_r)) {
      return false;
    }
    for (int r = p.start_row - 1; r < p.end_row; ++r) {
      for (int c = p.start_col - 1; c < p.end_col; ++c) {
        int& slot = grid.slots[static_cast<std::size_t>(r) * static_cast<std::size_t>(t.cols) + c];
        // A slot that is already taken means two cells overlap.
        if (slot != -1) return false;
        slot = static_cast<int>(i);
      }
    }
  }
  // A slot still at -1 is a hole in the grid.
  return std::find(grid.slots.begin(), grid.slots.end(), -1) == grid.slots.end();
}

// Index of the band a coordinate falls in: the first with v below its far line, else the last.
std::size_t band_of(const std::vector<float>& lines, float v) {
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    if (v < lines[i + 1]) return i;
  }
  // Needs at least two lines, which holds once a cell has passed cells_tile_grid. Coordinates
  // before the first line fall in band 0 and those past the end in the last band, so the result
  // can be used as an index unchecked.
  return lines.size() - 2;
}

bool glyphs_in_their_cells(const TableObject& t, const Grid& grid, const std::vector<Rect>& glyphs) {
  for (const Rect& glyph : glyphs) {
    const nimbel::common::Point c = box_centre(glyph);
    const std::size_t slot = band_of(grid.rows, c.y) * static_cast<std::size_t>(t.cols) + band_of(grid.cols, c.x);
    const Rect& cell = t.table_cells[static_cast<std::size_t>(grid.slots[slot])].second;
    // A glyph beyond the table edge was put into the nearest edge band above, so this comparison
    // is what catches it.
    if (c.x < cell.left - grid.tol_c || c.x > cell.right + grid.tol_c || c.y < cell.top - grid.tol_r ||
        c.y > cell.bottom + grid.tol_r) {
      return false;
    }
  }
  return true;
}

bool is_rimless(const TableObject& t) {
  std::string name = t.table_type;
  // The cast to unsigned char matters because std::tolower is undefined for negative values other
  // than EOF.
  for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return name.find("rimless") != std::string::npos;
}

}  // namespace

bool TableParser::is_table_structure_consistent(const TableObject& table,
                                                const std::vector<nimbel::common::TextSpan>& spans) {
  Grid grid;
  // The order is fixed: the line sums need matching extents, the tiling needs the lines, and the
  // glyph lookup needs every slot filled.
  if (!has_sized_grid(table) || !lines_reach_box(table, grid) || !cells_tile_grid(table, grid)) return false;
  const std::vector<Rect> glyphs = collect_source_glyph_rects(table.rect, spans);
  if (!glyphs_in_their_cells(table, grid, glyphs)) return false;
  if (table.type == ObjectType::kUnstandardTable && table.cols == 1 && has_repeated_source_column_separator(glyphs)) {
    return false;
  }
  // A single borderless row of several columns holds only if its glyphs form at most one source
  // row; a row without glyphs passes. Two text lines here mean that rows were merged.
  if (table.rows == 1 && table.cols > 1 && is_rimless(table)) return group_source_rows(glyphs).size() <= 1;
  return true;
}

}  // namespace morvent::core
