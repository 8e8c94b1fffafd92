#include "analysis/page_layout/section_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace morvent::core {

using nimbel::common::PageObject;
using nimbel::common::Rect;

namespace {

bool centre_within(const Rect& a, const Rect& b) {
  const float centre = (a.left + a.right) / 2.0f;
  return centre >= b.left && centre <= b.right;
}

// Truncated pairs, sorted, overlapping neighbours split at the integer midpoint of the overlap.
XAreas areas_from_rects(const std::vector<Rect>& rects) {
  XAreas pairs;
  for (const Rect& r : rects) pairs.emplace_back(truncate_edge(r.left), truncate_edge(r.right));
  std::sort(pairs.begin(), pairs.end());
  for (std::size_t i = 1; i < pairs.size(); ++i) {
    if (pairs[i - 1].second >= pairs[i].first) {
      const int middle = static_cast<int>((static_cast<int64_t>(pairs[i - 1].second) + pairs[i].first) / 2);
      pairs[i - 1].second = middle;
      pairs[i].first = middle + 1;
    }
  }
  return pairs;
}

void add_reaching(const std::vector<PageObject>& objects, int y, std::vector<Rect>& rects) {
  for (const PageObject& object : objects) {
    if (truncate_edge(object.rect.top) <= y && truncate_edge(object.rect.bottom) >= y) {
      layout_column_rect_union(rects, object.rect);
    }
  }
}

bool some_gap_inside(const XAreas& gaps, const XAreas& areas) {
  for (const XArea& gap : gaps) {
    for (const XArea& area : areas) {
      if (gap.first >= area.first && gap.second <= area.second) return true;
    }
  }
  return false;
}

}  // namespace

int truncate_edge(float value) {
  if (std::isnan(value)) return 0;
  constexpr float kLimit = 2.0e9f;
  return static_cast<int>(std::clamp(value, -kLimit, kLimit));
}

bool overlaps_horizontally(const Rect& r, const Rect& g) {
  if (r.valid() && g.valid()) return r.left < g.right && r.right > g.left;
  return r.left <= g.right && r.right >= g.left;
}

bool apart_vertically(const Rect& r, const Rect& g) {
  if (r.valid() && g.valid()) return r.top >= g.bottom || r.bottom <= g.top;
  return r.top > g.bottom || r.bottom < g.top;
}

bool has_column_affinity(const Rect& r, const Rect& g) {
  return overlaps_horizontally(r, g) && (apart_vertically(r, g) || centre_within(r, g) || centre_within(g, r));
}

void layout_column_rect_union(std::vector<Rect>& areas, const Rect& r) {
  if (!r.valid()) return;
  Rect current = r;
  for (auto it = areas.begin(); it != areas.end();) {
    if (has_column_affinity(*it, current)) {
      current.union_rect(*it, false);
      areas.erase(it);
      it = areas.begin();
    } else {
      ++it;
    }
  }
  areas.push_back(current);
}

XAreas get_gaps_from_columns(const XAreas& areas) {
  XAreas gaps;
  for (std::size_t i = 1; i < areas.size(); ++i) {
    if (areas[i - 1].second != -1) gaps.emplace_back(areas[i - 1].second, areas[i].first);
  }
  return gaps;
}

XAreas get_x_areas_from_rects_and_y_gap(const std::vector<PageObject>& a, const std::vector<PageObject>& b,
                                        const std::vector<PageObject>& c, int y) {
  std::vector<Rect> rects;
  add_reaching(a, y, rects);
  add_reaching(b, y, rects);
  add_reaching(c, y, rects);
  return areas_from_rects(rects);
}

XAreas get_x_pairs_from_layout_column(const nimbel::common::Column& column) {
  std::vector<Rect> rects;
  for (const PageObject& object : column.objects) layout_column_rect_union(rects, object.rect);
  return areas_from_rects(rects);
}

bool is_mergeable(const XAreas& a, const XAreas& b) {
  return !some_gap_inside(get_gaps_from_columns(b), a) && !some_gap_inside(get_gaps_from_columns(a), b);
}

PageObject make_group_box() {
  PageObject box(nimbel::common::ObjectType::kUnknown, Rect{}, 0.0f, -1);
  box.payload.reset();
  return box;
}

Rect united_rect(const std::vector<PageObject>& objects) {
  Rect united;
  for (const PageObject& object : objects) united.union_rect(object.rect, false);
  return united;
}

void sort_by_left_edge(std::vector<PageObject>& objects) {
  std::stable_sort(objects.begin(), objects.end(),
                   [](const PageObject& a, const PageObject& b) { return a.rect.left < b.rect.left; });
}

std::vector<PageObject> union_all_objects(const std::vector<PageObject>& objects) {
  if (objects.empty()) return {make_group_box()};
  PageObject united = objects.front();
  united.rect = united_rect(objects);
  return {united};
}

}  // namespace morvent::core
