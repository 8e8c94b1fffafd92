/*
 * Scores how well a candidate table grid fits the word boxes it was built for. Each box is placed
 * in a cell by its centre, which gives the hit, inside and used-cell ratios. The shape of the grid
 * then adds a fill ratio and four penalties for narrow or sparse columns and for irregular or
 * sparse rows. The score is a weighted sum of these, higher for a better fit.
 */
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "analysis/tables/stream_grid_types.h"
#include "analysis/tables/stream_table_cells.h"

namespace veltable {
namespace {

using nimbel::common::Rect;
using nimbel::common::TableObject;

// Counts of boxes whose centre is in a cell, of those that also fit in that cell, and of distinct
// cells hit.
struct Placement {
  std::size_t hits = 0;
  std::size_t inside = 0;
  std::size_t used_cells = 0;
};

bool contains_point(const Rect& r, float x, float y) {
  return r.left <= x && x <= r.right && r.top <= y && y <= r.bottom;
}

// A box counts once, for the first cell in list order that holds its centre, even where cells
// share an edge or overlap. Thus inside never exceeds hits, and hits never exceeds the number of
// boxes.
Placement placement_of(const TableObject& table, const std::vector<Rect>& boxes) {
  constexpr float kInsideSlack = 2.0f;
  Placement result;
  std::vector<bool> used(table.table_cells.size(), false);
  for (const Rect& box : boxes) {
    const float x = (box.left + box.right) * 0.5f;
    const float y = (box.top + box.bottom) * 0.5f;
    for (std::size_t i = 0; i < table.table_cells.size(); ++i) {
      const Rect& cell = table.table_cells[i].second;
      if (!contains_point(cell, x, y)) continue;
      used[i] = true;
      ++result.hits;
      // A box may stick out of its cell by up to 2 units on a side and still count as inside.
      const Rect grown{cell.left - kInsideSlack, cell.top - kInsideSlack, cell.right + kInsideSlack,
                       cell.bottom + kInsideSlack};
      if (grown.contain_rect(box)) ++result.inside;
      break;
    }
  }
  result.used_cells = static_cast<std::size_t>(std::count(used.begin(), used.end(), true));
  return result;
}

// Sizes of zero or less are left out; with none left, 1 stands in, so the limits built on the
// median stay positive.
float median_positive(const std::vector<int32_t>& sizes) {
  std::vector<float> positive;
  for (const int32_t s : sizes) {
    if (s > 0) positive.push_back(static_cast<float>(s));
  }
  return positive.empty() ? 1.0f : detail::upper_median(positive);
}

// Widths 100, 100 and 10 have median 100 and limit 18, so one column of three is narrow. Columns
// of width 0 are not counted as narrow but still count in the divisor.
float narrow_column_ratio(const TableObject& table) {
  const float limit = std::max(2.0f, 0.18f * median_positive(table.width_of_cols));
  const auto narrow = std::count_if(table.width_of_cols.begin(), table.width_of_cols.end(),
                                    [&](int32_t w) { return w > 0 && static_cast<float>(w) < limit; });
  return static_cast<float>(narrow) / static_cast<float>(table.cols);
}

// With a median height of 20, rows below 9 or above 55 are irregular.
float irregular_row_ratio(const TableObject& table) {
  const float m = median_positive(table.height_of_rows);
  const auto irregular = std::count_if(table.height_of_rows.begin(), table.height_of_rows.end(), [&](int32_t h) {
    return h > 0 && (static_cast<float>(h) < 0.45f * m || static_cast<float>(h) > 2.75f * m);
  });
  return static_cast<float>(irregular) / static_cast<float>(table.rows);
}

// Counts the cells over each column, a spanning cell once for each column it covers. With 10 rows
// the limit is ceil(1.5) = 2, so a column with two cells or fewer is sparse.
float sparse_column_ratio(const TableObject& table) {
  std::vector<int> per_col(static_cast<std::size_t>(table.cols), 0);
  for (const auto& [p, box] : table.table_cells) {
    // Positions are 1-based and are clamped to the table, which keeps the index below in range.
    for (int32_t c = std::max(1, p.start_col); c <= std::min(p.end_col, table.cols); ++c) {
      ++per_col[static_cast<std::size_t>(c - 1)];
    }
  }
  const double limit = std::max(1.0, std::ceil(0.15 * table.rows));
  const auto sparse = std::count_if(per_col.begin(), per_col.end(), [&](int n) { return n <= limit; });
  return static_cast<float>(sparse) / static_cast<float>(table.cols);
}

// A row's load is the number of columns its cells cover. Two sparse rows are free of charge: five
// of them in 20 rows give 3 / 20 = 0.15.
float sparse_row_excess(const TableObject& table) {
  std::vector<int> load(static_cast<std::size_t>(table.rows), 0);
  for (const auto& [p, box] : table.table_cells) {
    for (int32_t r = std::max(1, p.start_row); r <= std::min(p.end_row, table.rows); ++r) {
      load[static_cast<std::size_t>(r - 1)] += std::max(0, p.end_col - p.start_col) + 1;
    }
  }
  const double limit = std::max(1.0, std::ceil(0.2 * table.cols));
  const auto sparse = std::count_if(load.begin(), load.end(), [&](int n) { return n <= limit; });
  return static_cast<float>(std::max<std::ptrdiff_t>(0, sparse - 2)) / static_cast<float>(table.rows);
}

}  // namespace

StreamCandidateEvaluation StreamTableCells::evaluate_stream_candidate(const TableObject& table,
                                                                      const std::vector<Rect>& boxes) {
  StreamCandidateEvaluation e;
  // The ratios divide by the rows, the columns and the number of boxes, so an empty input returns
  // the default evaluation.
  if (table.rows <= 0 || table.cols <= 0 || table.table_cells.empty() || boxes.empty()) return e;
  const Placement placed = placement_of(table, boxes);
  const auto n = static_cast<float>(boxes.size());
  e.word_hit_ratio = static_cast<float>(placed.hits) / n;
  e.word_inside_ratio = static_cast<float>(placed.inside) / n;
  e.cell_per_word_ratio = static_cast<float>(placed.used_cells) / n;
  e.cell_fill_ratio = static_cast<float>(table.table_cells.size()) /
                      (static_cast<float>(table.rows) * static_cast<float>(table.cols));
  e.narrow_column_ratio = narrow_column_ratio(table);
  e.sparse_column_ratio = sparse_column_ratio(table);
  e.irregular_row_ratio = irregular_row_ratio(table);
  e.sparse_row_excess = sparse_row_excess(table);
  // One box in each cell of a full grid, with no penalty, scores 3 + 1 + 1.5 + 1 = 6.5.
  e.score = 3.0f * e.word_hit_ratio + e.word_inside_ratio + 1.5f * e.cell_per_word_ratio + e.cell_fill_ratio -
            1.5f * e.narrow_column_ratio - 1.25f * e.sparse_column_ratio - 1.25f * e.irregular_row_ratio -
            e.sparse_row_excess;
  return e;
}

}  // namespace veltable
