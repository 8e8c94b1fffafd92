// Completeness, geometry and cell checks of recognised tables.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "analysis/tables/table_route.h"

namespace morvent::utils {
namespace {

using nimbel::common::BorderInfo;
using nimbel::common::CellBorderInfo;
using nimbel::common::CellBorderStyle;
using nimbel::common::Point;
using nimbel::common::Rect;
using nimbel::common::TableObject;

// Width (points) of the single black border a recognised cell gets back.
constexpr float kRestoredBorderWidth = 0.5f;

Point mapped(const Point& p, const Point& origin, float factor, bool from_host) {
  if (from_host) return {origin.x + p.x * factor, origin.y + p.y * factor};
  return {origin.x + (p.x - origin.x) * factor, origin.y + (p.y - origin.y) * factor};
}

Rect mapped(const Rect& r, const Point& origin, float factor, bool from_host) {
  const Point a = mapped(Point{r.left, r.top}, origin, factor, from_host);
  const Point b = mapped(Point{r.right, r.bottom}, origin, factor, from_host);
  return {a.x, a.y, b.x, b.y};
}

// Positive entries rescaled by `factor` so that they add up to the table's extent when that is
// close enough, by cumulative rounding; other entries stay.
void rescale_extents(std::vector<int32_t>& extents, float factor, float extent) {
  int64_t n = 0;
  int64_t sum = 0;
  for (int32_t value : extents) {
    if (value > 0) {
      ++n;
      sum += value;
    }
  }
  if (n == 0 || sum == 0) return;
  const int64_t target = std::max<int64_t>(n, std::llround(static_cast<double>(factor) * static_cast<double>(sum)));
  int64_t total = target;
  if (std::isfinite(extent) && extent > 0.0f) {
    const int64_t rounded = std::max<int64_t>(n, std::llround(extent));
    if (std::llabs(rounded - target) <= n) total = rounded;
  }
  int64_t running = 0;
  int64_t previous = 0;
  int64_t remaining = n;
  for (int32_t& value : extents) {
    if (value <= 0) continue;
    running += value;
    --remaining;
    const int64_t q = std::llround(static_cast<double>(running) * static_cast<double>(total) / static_cast<double>(sum));
    const int64_t next = previous < q ? std::min(q, total - remaining) : previous + 1;
    value = static_cast<int32_t>(next - previous);
    previous = next;
  }
}

bool cell_in_grid(const TableObject& table, const nimbel::common::CellPosition& p, const Rect& box) {
  return p.start_row >= 1 && p.start_row <= p.end_row && p.end_row <= table.rows && p.start_col >= 1 &&
         p.start_col <= p.end_col && p.end_col <= table.cols && box.valid();
}

template <typename T>
void keep_selected(std::vector<T>& list, const std::vector<bool>& keep) {
  if (list.size() != keep.size()) return;
  std::size_t out = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (keep[i]) list[out++] = std::move(list[i]);
  }
  list.resize(out);
}

BorderInfo restored_side() {
  BorderInfo side;
  side.width = kRestoredBorderWidth;
  side.style = CellBorderStyle::kSingle;
  return side;
}

}  // namespace

int TableRoute::classify_table_recognition_output(const TableObject& table) {
  const bool has_grid = table.rows > 0 && table.cols > 0 &&
                        table.height_of_rows.size() == static_cast<std::size_t>(table.rows) &&
                        table.width_of_cols.size() == static_cast<std::size_t>(table.cols);
  if (table.rect.valid() && has_grid && !table.table_cells.empty()) return kTableComplete;
  if (table.rows != 0 || table.cols != 0 || !table.height_of_rows.empty() || !table.width_of_cols.empty()) {
    return kTablePartial;
  }
  return table.table_cells.empty() ? kTableEmpty : kTablePartial;
}

void TableRoute::normalize_ai_table_geometry(TableObject& table, const Rect& rect, float factor, bool from_host) {
  if (!std::isfinite(factor) || factor <= 0.0f) return;
  const Point origin{rect.left, rect.top};
  if (from_host) table.rect = mapped(table.rect, origin, factor, true);
  for (auto& cell : table.table_cells) cell.second = mapped(cell.second, origin, factor, from_host);
  for (auto* lines : {&table.row_lines, &table.col_lines}) {
    for (auto& segment : *lines) {
      for (Point& p : segment) p = mapped(p, origin, factor, from_host);
    }
  }
  rescale_extents(table.height_of_rows, factor, table.rect.height());
  rescale_extents(table.width_of_cols, factor, table.rect.width());
}

std::size_t TableRoute::remove_invalid_table_cells(TableObject& table) {
  if (table.table_cells.empty() || table.rows <= 0 || table.cols <= 0) return 0;
  std::vector<bool> keep;
  keep.reserve(table.table_cells.size());
  for (const auto& [position, box] : table.table_cells) keep.push_back(cell_in_grid(table, position, box));
  const std::size_t removed = static_cast<std::size_t>(std::count(keep.begin(), keep.end(), false));
  if (removed == 0) return 0;
  keep_selected(table.cell_colors, keep);
  keep_selected(table.cell_rects, keep);
  keep_selected(table.cell_texts, keep);
  keep_selected(table.row_borders, keep);
  keep_selected(table.table_cells, keep);
  return removed;
}

void TableRoute::restore_recognized_table_borders(TableObject& table) {
  CellBorderInfo restored;
  restored.left = restored.right = restored.top = restored.bottom = restored_side();
  table.row_borders.assign(table.table_cells.size(), restored);
  table.col_borders.clear();
}

}  // namespace morvent::utils
