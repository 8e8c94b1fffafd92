#include "analysis/layout/filled_cell_rules.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <utility>

namespace morvent::core {
namespace {

using nimbel::common::PathObject;
using nimbel::common::Rect;
using nimbel::common::ShapeType;

// A page with more filled rectangles than this is art; its fills are not read as cells.
constexpr std::size_t kMaxCells = 2000;
// Two cells share an edge when they run side by side for at least this share of the shorter.
constexpr float kMinSharedShare = 0.5f;
// Fewest cells, and fewest distinct edge positions across each axis, of a grid.
constexpr std::size_t kMinCells = 4;
constexpr std::size_t kMinEdgePositions = 3;

bool is_cell_fill(const PathObject& path) {
  const Rect& box = path.bbox;
  return path.shape_type == ShapeType::kRectangle && path.has_fill && !path.is_advanced && !path.has_soft_mask &&
         std::isfinite(box.left) && std::isfinite(box.top) && std::isfinite(box.right) &&
         std::isfinite(box.bottom) && box.right > box.left && box.bottom > box.top;
}

float overlap(float a0, float a1, float b0, float b1) { return std::min(a1, b1) - std::max(a0, b0); }

bool near(float a, float b) { return std::fabs(a - b) <= FilledCellRules::kMaxCellGap; }

bool share_edge(const Rect& a, const Rect& b) {
  const float rows = overlap(a.top, a.bottom, b.top, b.bottom);
  const float columns = overlap(a.left, a.right, b.left, b.right);
  const bool side_by_side = (near(a.right, b.left) || near(b.right, a.left)) &&
                            rows >= kMinSharedShare * std::min(a.height(), b.height());
  const bool stacked = (near(a.bottom, b.top) || near(b.bottom, a.top)) &&
                       columns >= kMinSharedShare * std::min(a.width(), b.width());
  return side_by_side || stacked;
}

std::size_t root_of(std::vector<std::size_t>& parent, std::size_t i) {
  while (parent[i] != i) i = parent[i] = parent[parent[i]];
  return i;
}

// Groups of boxes connected by shared edges.
std::vector<std::vector<Rect>> cell_groups(const std::vector<Rect>& boxes) {
  std::vector<std::size_t> parent(boxes.size());
  std::iota(parent.begin(), parent.end(), std::size_t{0});
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      if (share_edge(boxes[i], boxes[j])) parent[root_of(parent, j)] = root_of(parent, i);
    }
  }
  std::map<std::size_t, std::vector<Rect>> groups;
  for (std::size_t i = 0; i < boxes.size(); ++i) groups[root_of(parent, i)].push_back(boxes[i]);
  std::vector<std::vector<Rect>> result;
  for (auto& [root, group] : groups) {
    if (group.size() >= kMinCells) result.push_back(std::move(group));
  }
  return result;
}

// Edge positions along one axis, each run of positions no further apart than the gap taken as
// one at its mean: the two facing edges of neighbouring cells become one rule between them.
class EdgePositions {
 public:
  explicit EdgePositions(std::vector<float> values) {
    std::sort(values.begin(), values.end());
    for (std::size_t i = 0; i < values.size();) {
      std::size_t j = i + 1;
      while (j < values.size() && values[j] - values[j - 1] <= FilledCellRules::kMaxCellGap) ++j;
      runs_.push_back({values[i], values[j - 1],
                       std::accumulate(values.begin() + static_cast<long>(i), values.begin() + static_cast<long>(j), 0.0f) /
                           static_cast<float>(j - i)});
      i = j;
    }
  }
  std::size_t count() const { return runs_.size(); }
  float snap(float value) const {
    for (const Run& run : runs_) {
      if (value >= run.low && value <= run.high) return run.mean;
    }
    return value;
  }

 private:
  struct Run {
    float low, high, mean;
  };
  std::vector<Run> runs_;
};

PathObject rule(float x0, float y0, float x1, float y1) {
  constexpr float kHalfWidth = 0.5f;
  PathObject line;
  line.shape_type = ShapeType::kLine;
  line.has_stroke = true;
  line.stroke_width = 2.0f * kHalfWidth;
  line.commands = {{ShapeType::kMoveTo, {{x0, y0}}}, {ShapeType::kLineTo, {{x1, y1}}}};
  line.bbox = {std::min(x0, x1) - kHalfWidth, std::min(y0, y1) - kHalfWidth, std::max(x0, x1) + kHalfWidth,
               std::max(y0, y1) + kHalfWidth};
  return line;
}

// Intervals along one axis at one cross position, merged where they meet across a gap.
using Intervals = std::vector<std::pair<float, float>>;

void emit_merged(float cross, Intervals intervals, bool horizontal, std::vector<PathObject>& out) {
  std::sort(intervals.begin(), intervals.end());
  for (std::size_t i = 0; i < intervals.size();) {
    float reach = intervals[i].second;
    std::size_t j = i + 1;
    while (j < intervals.size() && intervals[j].first <= reach + FilledCellRules::kMaxCellGap) {
      reach = std::max(reach, intervals[j].second);
      ++j;
    }
    const float start = intervals[i].first;
    out.push_back(horizontal ? rule(start, cross, reach, cross) : rule(cross, start, cross, reach));
    i = j;
  }
}

// The cells fill their grid: a few coloured cells of a table drawn otherwise are no grid.
bool fills_its_box(const std::vector<Rect>& cells) {
  // Share of the grid's box the cells and the gaps between them leave uncovered at most.
  constexpr float kMinFilledShare = 0.85f;
  Rect box = cells.front();
  float area = 0.0f;
  for (const Rect& cell : cells) {
    box.union_rect(cell, false);
    area += cell.width() * cell.height();
  }
  return area >= kMinFilledShare * box.width() * box.height();
}

void append_group_rules(const std::vector<Rect>& cells, std::vector<PathObject>& out) {
  if (!fills_its_box(cells)) return;
  std::vector<float> xs, ys;
  for (const Rect& cell : cells) {
    xs.insert(xs.end(), {cell.left, cell.right});
    ys.insert(ys.end(), {cell.top, cell.bottom});
  }
  const EdgePositions columns(std::move(xs));
  const EdgePositions rows(std::move(ys));
  if (columns.count() < kMinEdgePositions || rows.count() < kMinEdgePositions) return;
  std::map<float, Intervals> horizontal, vertical;
  for (const Rect& cell : cells) {
    const float left = columns.snap(cell.left), right = columns.snap(cell.right);
    const float top = rows.snap(cell.top), bottom = rows.snap(cell.bottom);
    for (const float y : {top, bottom}) horizontal[y].push_back({left, right});
    for (const float x : {left, right}) vertical[x].push_back({top, bottom});
  }
  for (auto& [y, intervals] : horizontal) emit_merged(y, std::move(intervals), true, out);
  for (auto& [x, intervals] : vertical) emit_merged(x, std::move(intervals), false, out);
}

}  // namespace

std::vector<PathObject> FilledCellRules::rules_of(const std::vector<PathObject>& paths, const std::vector<Rect>& ruled) {
  std::vector<Rect> boxes;
  for (const PathObject& path : paths) {
    const auto meets = [&](const Rect& table) { return overlap(path.bbox.left, path.bbox.right, table.left, table.right) > 0.0f &&
                                                       overlap(path.bbox.top, path.bbox.bottom, table.top, table.bottom) > 0.0f; };
    if (is_cell_fill(path) && std::none_of(ruled.begin(), ruled.end(), meets)) boxes.push_back(path.bbox);
  }
  std::vector<PathObject> rules;
  if (boxes.size() < kMinCells || boxes.size() > kMaxCells) return rules;
  for (const std::vector<Rect>& group : cell_groups(boxes)) append_group_rules(group, rules);
  return rules;
}

}  // namespace morvent::core
