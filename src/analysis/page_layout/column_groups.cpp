/*
 * Gathers objects into columns or rows by growing a bounding box until a pass over the remaining
 * objects adds nothing. Column grouping then joins stacked groups, and its results are boxes
 * carrying a united rectangle, whereas row grouping returns copies of the objects themselves. The
 * block built at the end uses the column groups, sorted by left edge.
 */
#include <algorithm>
#include <vector>

#include "analysis/page_layout/page_layout.h"
#include "analysis/page_layout/section_geometry.h"

namespace morvent::core {

using nimbel::common::Column;
using nimbel::common::PageObject;
using nimbel::common::Rect;

namespace {

// Phase 1: each group grows over repeated passes until a pass adds nothing.
std::vector<PageObject> grow_column_groups(const std::vector<PageObject>& objects) {
  std::vector<PageObject> groups;
  std::vector<bool> taken(objects.size(), false);
  std::size_t taken_count = 0;
  PageObject group = make_group_box();
  while (taken_count < objects.size()) {
    bool joined = false;
    for (std::size_t i = 0; i < objects.size(); ++i) {
      // While the group has no valid rectangle, any free object is accepted, so a pass either
      // takes something or closes a group, and the loop ends. Objects with invalid rectangles are
      // taken without widening the box.
      if (taken[i] || (group.rect.valid() && !has_column_affinity(objects[i].rect, group.rect))) continue;
      taken[i] = true;
      ++taken_count;
      joined = true;
      if (objects[i].rect.valid()) group.rect.union_rect(objects[i].rect, false);
    }
    if (!joined && group.rect.valid()) {
      groups.push_back(group);
      group.rect = Rect{};
    }
  }
  // The loop stops once the last object is taken, before an idle pass could store its group.
  if (group.rect.valid()) groups.push_back(group);
  return groups;
}

// Two stacked groups may join when no third group reaches into their union's x-range.
bool may_join(const std::vector<PageObject>& groups, std::size_t i, std::size_t j, Rect& joined) {
  if (!apart_vertically(groups[i].rect, groups[j].rect)) return false;
  joined = groups[i].rect;
  joined.union_rect(groups[j].rect, false);
  for (std::size_t k = 0; k < groups.size(); ++k) {
    // With stacked groups at x 50–200 and 50–400, a third at 300–500 reaches into the union 50–400
    // and blocks the join.
    if (k != i && k != j && overlaps_horizontally(groups[k].rect, joined)) return false;
  }
  return true;
}

// Phase 2: joins the first qualifying pair of stacked groups until none is left.
bool join_one_stacked_pair(std::vector<PageObject>& groups) {
  for (std::size_t i = 0; i < groups.size(); ++i) {
    for (std::size_t j = i + 1; j < groups.size(); ++j) {
      Rect joined;
      if (!may_join(groups, i, j, joined)) continue;
      // The caller starts again from the first pair, since the wider rectangle can change which
      // pairs qualify. Each join removes one group, so this ends.
      groups[i].rect = joined;
      groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(j));
      return true;
    }
  }
  return false;
}

bool overlaps_row(const Rect& r, const Rect& row) {
  // Rows that only touch, such as 100–120 and 120–140, stay separate when both rectangles are
  // valid.
  if (r.valid() && row.valid()) return r.top < row.bottom && r.bottom > row.top;
  return r.top <= row.bottom && r.bottom >= row.top;
}

}  // namespace

std::vector<PageObject> PageLayout::group_by_columns(const std::vector<PageObject>& objects) {
  if (objects.size() < 2) return objects;
  std::vector<PageObject> groups = grow_column_groups(objects);
  while (join_one_stacked_pair(groups)) {
  }
  return groups;
}

std::vector<std::vector<PageObject>> PageLayout::group_by_rows(const std::vector<PageObject>& objects) {
  std::vector<std::vector<PageObject>> rows;
  std::vector<bool> taken(objects.size(), false);
  std::size_t taken_count = 0;
  std::vector<PageObject> row;
  Rect row_rect;
  while (taken_count < objects.size()) {
    bool added = false;
    for (std::size_t i = 0; i < objects.size(); ++i) {
      if (taken[i] || (!row.empty() && !overlaps_row(objects[i].rect, row_rect))) continue;
      row.push_back(objects[i]);
      taken[i] = true;
      ++taken_count;
      added = true;
      // The row grows during the pass, and objects skipped earlier get another try. With spans
      // 10–20, 25–40 and 15–30, the second is skipped at first, then joins once the third has
      // extended the row to 30.
      row_rect = united_rect(row);
    }
    if (!added) {
      rows.push_back(std::move(row));
      // A moved-from vector has unspecified contents, so it is cleared before the next row starts.
      row.clear();
      row_rect = Rect{};
    }
  }
  if (!row.empty()) rows.push_back(std::move(row));
  return rows;
}

Column PageLayout::get_prepare_column_object(const std::vector<PageObject>& objects) {
  Column block;
  block.objects = group_by_columns(objects);
  sort_by_left_edge(block.objects);
  block.rect = united_rect(block.objects);
  return block;
}

}  // namespace morvent::core
