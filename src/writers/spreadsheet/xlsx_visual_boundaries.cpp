/*
 * Builds and queries ascending lists of page positions that divide a page into columns and rows.
 * Rectangle edges and table grid lines are appended in any order; normalize_boundaries sorts and
 * merges them, and build_visual_boundaries adds weighted candidate clusters on top. The span and
 * interval lookups use binary search, so a list must be normalised before it is queried. Other
 * functions decide from size and table overlap whether a background may contribute boundaries.
 * Nothing is stored between calls: the lists belong to the caller and are changed in place.
 */
#include "writers/spreadsheet/xlsx_visual_boundaries.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "writers/spreadsheet/xlsx_visual_geometry.h"

namespace morvent::conversion::xlsx {
namespace {
using nimbel::common::PageObject;
using nimbel::common::Rect;

// Boundaries closer than this are one boundary; an interval end this close to a boundary
// counts as lying on it.
constexpr float kSameBoundary = 1.0f;

// Index of the value nearest to `value` among the first not below it and the one before it
// (the earlier on a tie); -1 for an empty list.
int nearest_index(const std::vector<float>& list, float value) {
  const auto it = std::lower_bound(list.begin(), list.end(), value);
  int best = -1;
  if (it != list.begin()) best = static_cast<int>(it - list.begin()) - 1;
  if (it != list.end() &&
      (best < 0 ||
       std::fabs(*it - value) < std::fabs(list[static_cast<std::size_t>(best)] - value))) {
    best = static_cast<int>(it - list.begin());
  }
  return best;
}

bool near_index(const std::vector<float>& list, int index, float value) {
  return index >= 0 && std::fabs(list[static_cast<std::size_t>(index)] - value) <= kSameBoundary;
}

int index_of_first_above(const std::vector<float>& list, float value) {
  return static_cast<int>(std::upper_bound(list.begin(), list.end(), value) - list.begin());
}

void observe(CoordinateAccumulator& accumulator, float value) {
  if (!std::isfinite(value)) return;
  accumulator.total += value;
  accumulator.count += 1;
}

// The accumulator at a grid index, clamped into the list.
CoordinateAccumulator& at_line(std::vector<CoordinateAccumulator>& lines, int index) {
  // Needs a non-empty list, since std::clamp requires its lower limit not to exceed the upper one;
  // the caller has checked that rows and columns are positive.
  const int last = static_cast<int>(lines.size()) - 1;
  return lines[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

}  // namespace

// Sorting first means that a value needs comparing with just the last one kept. With lo 0 and hi
// 100, {50, 50.8, 200} sorts to 0, 50, 50.8, 100, 200 and ends as {0, 50.4, 100}: 50.8 merges into
// 50, and 200 is clamped to 100 and merges there.
void VisualBoundaries::normalize_boundaries(std::vector<float>& list, float lo, float hi) {
  list.push_back(lo);
  list.push_back(hi);
  std::erase_if(list, [](float value) { return !std::isfinite(value); });
  std::sort(list.begin(), list.end());
  std::vector<float> out;
  out.reserve(list.size());
  for (const float raw : list) {
    const float value = std::clamp(raw, lo, hi);
    if (out.empty() || std::fabs(value - out.back()) > kSameBoundary) {
      out.push_back(value);
    } else {
      // The next value is compared with this merged position, not with the first of the run: 10,
      // 10.8 and 11.2 give 10.4 and then 10.8.
      out.back() = (value + out.back()) * 0.5f;
    }
  }
  if (out.size() < 2) out = {lo, hi};
  // Merging may have moved the ends inwards, as 0.6 pulls a lo of 0 to 0.3, so both are set back
  // exactly.
  out.front() = lo;
  out.back() = hi;
  list = std::move(out);
}

void VisualBoundaries::add_boundary(std::vector<float>& list, float value, float lo, float hi) {
  if (std::isfinite(value)) list.push_back(std::clamp(value, lo, hi));
}

void VisualBoundaries::add_rect_boundaries(std::vector<float>& xs, std::vector<float>& ys,
                                           const Rect& rect, const Rect& range) {
  if (!rect.valid()) return;
  add_boundary(xs, rect.left, range.left, range.right);
  add_boundary(xs, rect.right, range.left, range.right);
  add_boundary(ys, rect.top, range.top, range.bottom);
  add_boundary(ys, rect.bottom, range.top, range.bottom);
}

// A cell edge is one measurement of the grid line it lies on, so cells that disagree slightly are
// averaged. Past the first check, xs and ys are overwritten even when the result is false.
bool VisualBoundaries::collect_table_grid_coordinates(const nimbel::common::TableObject& table,
                                                      std::vector<float>& xs,
                                                      std::vector<float>& ys) {
  if (!table.rect.valid() || table.rows <= 0 || table.cols <= 0 || table.table_cells.empty()) {
    return false;
  }
  std::vector<CoordinateAccumulator> x_lines(static_cast<std::size_t>(table.cols) + 1);
  std::vector<CoordinateAccumulator> y_lines(static_cast<std::size_t>(table.rows) + 1);
  // The table's own edges give the outer lines a measurement even when no cell touches them; the
  // resolving step needs both ends.
  observe(x_lines.front(), table.rect.left);
  observe(x_lines.back(), table.rect.right);
  observe(y_lines.front(), table.rect.top);
  observe(y_lines.back(), table.rect.bottom);
  for (const auto& [position, rect] : table.table_cells) {
    if (!rect.valid()) continue;
    observe(at_line(x_lines, position.start_col - 1), rect.left);
    observe(at_line(x_lines, position.end_col), rect.right);
    observe(at_line(y_lines, position.start_row - 1), rect.top);
    observe(at_line(y_lines, position.end_row), rect.bottom);
  }
  xs = resolve_accumulated_coordinates(x_lines);
  ys = resolve_accumulated_coordinates(y_lines);
  return xs.size() == x_lines.size() && ys.size() == y_lines.size();
}

std::vector<float> VisualBoundaries::resolve_accumulated_coordinates(
    const std::vector<CoordinateAccumulator>& accumulators) {
  std::vector<float> values(accumulators.size(), 0.0f);
  std::vector<int> known;  // indices with a measured value, ascending
  for (std::size_t i = 0; i < accumulators.size(); ++i) {
    if (accumulators[i].count <= 0) continue;
    values[i] = static_cast<float>(accumulators[i].total / accumulators[i].count);
    known.push_back(static_cast<int>(i));
  }
  if (known.empty() || known.front() != 0 ||
      known.back() != static_cast<int>(accumulators.size()) - 1) {
    return {};
  }
  for (std::size_t k = 0; k + 1 < known.size(); ++k) {
    const int p = known[k];
    const int q = known[k + 1];
    const float vp = values[static_cast<std::size_t>(p)];
    const float vq = values[static_cast<std::size_t>(q)];
    for (int i = p + 1; i < q; ++i) {
      values[static_cast<std::size_t>(i)] =
          vp + (vq - vp) * static_cast<float>(i - p) / static_cast<float>(q - p);
    }
  }
  return values;
}

void VisualBoundaries::add_table_grid_boundaries(std::vector<float>& xs, std::vector<float>& ys,
                                                 const nimbel::common::TableObject& table,
                                                 const Rect& range) {
  // Measured into local lists, because a failed attempt may still have filled one axis and those
  // lines must not reach xs or ys.
  std::vector<float> grid_xs;
  std::vector<float> grid_ys;
  if (!collect_table_grid_coordinates(table, grid_xs, grid_ys)) {
    add_rect_boundaries(xs, ys, table.rect, range);
    return;
  }
  for (const float x : grid_xs) add_boundary(xs, x, range.left, range.right);
  for (const float y : grid_ys) add_boundary(ys, y, range.top, range.bottom);
}

bool VisualBoundaries::is_finite_ordered(const Rect& rect) {
  return std::isfinite(rect.left) && std::isfinite(rect.top) && std::isfinite(rect.right) &&
         std::isfinite(rect.bottom) && rect.left < rect.right && rect.top < rect.bottom;
}

// The page area is checked before the divisions, so an empty page gives false. On a 600 by 800
// page the limits are a width of 72, a height of 20 and an area of 4800, so a rectangle 72 wide
// must be about 67 tall to pass.
bool VisualBoundaries::is_large_visual_background(const Rect& rect, const Rect& page) {
  const float w = page.width();
  const float h = page.height();
  return is_finite_ordered(rect) && w * h > 0.0f && rect.width() / w >= 0.12f &&
         area(rect) / (w * h) >= 0.01f && rect.height() / h >= 0.025f;
}

bool VisualBoundaries::background_bounds_grid(const Rect& rect,
                                              const std::vector<PageObject*>& objects,
                                              const Rect& page) {
  return is_large_visual_background(rect, page) || !rect_overlaps_visual_table(rect, objects);
}

bool VisualBoundaries::has_boundary_near(const std::vector<float>& sorted, float value,
                                         float distance) {
  const auto it = std::lower_bound(sorted.begin(), sorted.end(), value);
  if (it != sorted.end() && std::fabs(*it - value) <= distance) return true;
  return it != sorted.begin() && std::fabs(*(it - 1) - value) <= distance;
}

void VisualBoundaries::build_visual_boundaries(std::vector<float>& list,
                                               std::vector<VisualBoundaryCandidate> candidates,
                                               float lo, float hi, float merge_tolerance,
                                               float minimum_weight) {
  normalize_boundaries(list, lo, hi);
  std::erase_if(candidates, [](const VisualBoundaryCandidate& c) {
    return !std::isfinite(c.x) || !std::isfinite(c.weight);
  });
  if (candidates.empty()) return;
  std::sort(
      candidates.begin(), candidates.end(),
      [](const VisualBoundaryCandidate& a, const VisualBoundaryCandidate& b) { return a.x < b.x; });
  std::vector<VisualBoundaryCandidate> clusters{candidates.front()};
  for (std::size_t i = 1; i < candidates.size(); ++i) {
    const VisualBoundaryCandidate& next = candidates[i];
    VisualBoundaryCandidate& cluster = clusters.back();
    // The distance is taken from the cluster's weighted mean, which moves as it grows. With a
    // tolerance of 3, 100 (weight 1) and 102 (weight 3) give 101.5 with weight 4; 104 (weight 1)
    // is then 2.5 away and joins, giving 102 with weight 5.
    if (next.x - cluster.x <= merge_tolerance) {
      const float weight = cluster.weight + next.weight;
      cluster.x = (next.x * next.weight + cluster.x * cluster.weight) / weight;
      cluster.weight = weight;
    } else {
      clusters.push_back(next);
    }
  }
  // Clusters are tested against this copy because the list loses its order as entries are
  // appended, and the binary search needs order. Accepted clusters are therefore not compared with
  // one another.
  const std::vector<float> normalized = list;
  for (const VisualBoundaryCandidate& cluster : clusters) {
    if (cluster.weight >= minimum_weight &&
        !has_boundary_near(normalized, cluster.x, merge_tolerance)) {
      list.push_back(cluster.x);
    }
  }
  std::sort(list.begin(), list.end());
}

bool VisualBoundaries::rect_overlaps_visual_table(const Rect& rect,
                                                  const std::vector<PageObject*>& objects) {
  // Share of the smaller of the two areas above which a rectangle lies over a table.
  constexpr float kTableOverlapShare = 0.05f;
  // Margin around a table within which a rectangle's centre counts as inside it.
  constexpr float kCentreMargin = 2.0f;
  if (!is_finite_ordered(rect) || area(rect) <= 0.0f) {
    return false;
  }
  const float cx = (rect.left + rect.right) * 0.5f;
  const float cy = (rect.top + rect.bottom) * 0.5f;
  for (const PageObject* object : objects) {
    if (object == nullptr || object->get_table() == nullptr) continue;
    const Rect& table = object->rect;
    if (!table.valid() || !table.intersect(rect, 0.0f)) continue;
    const float overlap = area(table.get_intersect_rect(rect));
    const float table_area = area(table);
    if (overlap <= 0.0f || table_area <= 0.0f) continue;
    if (overlap / std::min(table_area, area(rect)) > kTableOverlapShare) return true;
    // Catches crossings with a small share: a 10 by 400 strip centred on a 400 by 10 table shares
    // 100 of 4000, or 0.025, yet counts as lying over it.
    if (table.left - kCentreMargin <= cx && cx <= table.right + kCentreMargin &&
        table.top - kCentreMargin <= cy && cy <= table.bottom + kCentreMargin) {
      return true;
    }
  }
  return false;
}

std::optional<float> VisualBoundaries::visual_page_content_left(
    const std::vector<PageObject*>& objects, const Rect& page) {
  std::optional<float> left;
  for (const PageObject* object : objects) {
    if (object == nullptr || !object->rect.valid()) continue;
    const bool content = object->get_text() != nullptr || object->get_table() != nullptr ||
                         object->get_list() != nullptr || object->get_catalogue() != nullptr;
    // An object within 1 of the page's left edge is passed over, so it cannot pull the result to
    // that edge.
    if (!content || object->rect.left <= page.left + kSameBoundary) continue;
    if (!left || object->rect.left < *left) left = object->rect.left;
  }
  return left;
}

// Both ends snap to a close boundary. With {0, 50, 100, 150}, the range 50.4 to 100.6 gives {1,
// 1}: 50.4 starts at boundary 1 and 100.6 closes at boundary 2. With a high of 120 no boundary is
// close, the first above is index 3, and the result is {1, 2}.
std::pair<int, int> VisualBoundaries::boundary_span_for(const std::vector<float>& list, float low,
                                                        float high) {
  const int n = static_cast<int>(list.size());
  if (n < 2) return {0, 0};
  const int first = containing_boundary_interval_for(list, low);
  const int near_high = nearest_index(list, high);
  const int closing =
      near_index(list, near_high, high) ? near_high : index_of_first_above(list, high);
  // Interval k ends at boundary k + 1, hence the minus one. The maximum keeps the last interval
  // from preceding the first, as for 50 to 50.5, where both ends snap to boundary 1.
  const int last = std::max(std::clamp(closing - 1, 0, n - 2), first);
  return {first, last};
}

std::pair<int, int> VisualBoundaries::covering_boundary_span_for(const std::vector<float>& list,
                                                                 float low, float high) {
  return boundary_span_for(list, low, high);
}

int VisualBoundaries::containing_boundary_interval_for(const std::vector<float>& list,
                                                       float value) {
  const int n = static_cast<int>(list.size());
  if (n < 2) return 0;
  const int nearest = nearest_index(list, value);
  const int index =
      near_index(list, nearest, value) ? nearest : index_of_first_above(list, value) - 1;
  // A value well before the list gives -1 and one on the last boundary gives n - 1; both are moved
  // to an existing interval.
  return std::clamp(index, 0, n - 2);
}

}  // namespace morvent::conversion::xlsx
