/*
 * Lays out one rectangle and one default border record for each basic grid position of a table,
 * ignoring merged cells, and decides from a colour's channels whether a cell background looks like
 * paper. The two functions share no state.
 */
#include <algorithm>

#include "analysis/tables/table_limits.h"
#include "analysis/tables/table_parser.h"
#include "analysis/tables/table_top.h"

namespace morvent::core {
namespace {

// Paper: channels at most this far apart and at least this light (luma share).
constexpr int32_t kPaperChannelSpread = 16;
constexpr float kPaperLuma = 0.85f;

}  // namespace

void TableParser::build_physical_cells(nimbel::common::TableObject& table) {
  table.merged_rects.clear();
  table.col_borders.clear();
  // The old rectangles and borders are already cleared here, so a table that fails this or the
  // next check ends with both lists empty.
  if (!has_bounded_grid(table)) return;
  const std::vector<float> ys = absolute_boundaries(table.rect.top, table.rect.bottom, table.height_of_rows, table.rows);
  const std::vector<float> xs = absolute_boundaries(table.rect.left, table.rect.right, table.width_of_cols, table.cols);
  if (ys.empty() || xs.empty()) return;
  for (std::size_t r = 0; r + 1 < ys.size(); ++r) {
    // Rectangles go row by row, so position (r, c), counted from 0, is at r * columns + c, and its
    // border record has the same index.
    for (std::size_t c = 0; c + 1 < xs.size(); ++c) table.merged_rects.push_back({xs[c], ys[r], xs[c + 1], ys[r + 1]});
  }
  table.col_borders.assign(table.merged_rects.size(), nimbel::common::CellBorderInfo{});
}

bool TableParser::scan_cell_background_is_paper(const nimbel::common::Color& color) {
  const int32_t spread = std::max({color.r, color.g, color.b}) - std::min({color.r, color.g, color.b});
  const float luma = (0.299f * static_cast<float>(color.r) + 0.587f * static_cast<float>(color.g) +
                      0.114f * static_cast<float>(color.b)) / 255.0f;
  // Both limits must hold: (250, 240, 235) has spread 15 and luma 0.95 and passes; the pale yellow
  // (255, 255, 230) fails on its spread of 25. Alpha is not looked at.
  return spread <= kPaperChannelSpread && luma >= kPaperLuma;
}

}  // namespace morvent::core
