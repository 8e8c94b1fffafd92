/*
 * Splits a set of boxes into a tree by cutting it at white bands, first along one axis and then
 * along the other. The two public entry points differ only in the starting axis; both set aside
 * boxes with unusable sides and pass the rest to one recursive cut. Each step projects the boxes
 * onto its axis, merges the projections into bands and recurses into every band. Leaves hold
 * copies of the boxes in input order, so turning them into a reading order is left to the caller.
 */
#include <algorithm>
#include <cmath>

#include "analysis/layout/layout_sorter.h"

namespace morvent::core {
namespace {

using nimbel::common::Object;
using Interval = LayoutSorter::Interval;

// Every split hands each child a strictly smaller set, so depth never exceeds the box count;
// the bound only keeps a pathological staircase of boxes from exhausting the stack.
constexpr int kMaxGapTreeDepth = 256;

enum class Axis { kY, kX };

// NaN sides would break the ordering that the sort and the binary search rely on. Boxes of zero
// width or height are accepted.
bool is_usable_box(const Object& object) {
  const auto& r = object.rect;
  return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) && std::isfinite(r.bottom) &&
         r.left <= r.right && r.top <= r.bottom;
}

Interval extent(const Object& object, Axis axis) {
  return axis == Axis::kY ? Interval{object.rect.top, object.rect.bottom}
                          : Interval{object.rect.left, object.rect.right};
}

Axis other(Axis axis) { return axis == Axis::kY ? Axis::kX : Axis::kY; }

// A set that forms one band becomes a leaf at once, without trying the other axis: two columns
// side by side with no common white row stay together when y is cut first. An empty set gives a
// node with neither objects nor children.
SortNode cut(const std::vector<Object>& objects, int tolerance, Axis axis, int depth) {
  SortNode node;
  // FindGap sorts and overwrites its input, so it gets a separate list and the boxes keep their
  // order.
  std::vector<Interval> extents;
  extents.reserve(objects.size());
  for (const Object& object : objects) {
    extents.push_back(extent(object, axis));
  }
  const std::vector<Interval> bands = LayoutSorter::FindGap(extents, tolerance);
  if (bands.size() == 1 || (bands.size() > 1 && depth >= kMaxGapTreeDepth)) {
    node.objects = objects;
    return node;
  }
  // Bands are disjoint and sorted, and each usable box lies in exactly one: the last band
  // starting at or before the box's start.
  std::vector<std::vector<Object>> members(bands.size());
  for (const Object& object : objects) {
    const float start = extent(object, axis).first;
    const auto after = std::upper_bound(bands.begin(), bands.end(), start,
                                        [](float value, const Interval& band) { return value < band.first; });
    // Subtracting 1 is valid because the first band starts at the smallest start of all boxes.
    // With bands 0 to 10 and 20 to 30, a start of 22 finds the end, index 2, and goes into band 1.
    members[static_cast<std::size_t>(after - bands.begin()) - 1].push_back(object);
  }
  for (const std::vector<Object>& band : members) {
    node.children.push_back(cut(band, tolerance, other(axis), depth + 1));
  }
  return node;
}

// Cuts the usable boxes and adds the others, in input order, where they cannot disturb a cut.
SortNode cut_validated(const std::vector<Object>& objects, int tolerance, Axis axis) {
  std::vector<Object> usable;
  std::vector<Object> unusable;
  for (const Object& object : objects) {
    (is_usable_box(object) ? usable : unusable).push_back(object);
  }
  SortNode root = cut(usable, tolerance, axis, 0);
  if (unusable.empty()) return root;
  // A root without children is either one band or had no usable box at all; in both cases the
  // unusable boxes go behind what its leaf holds.
  if (root.children.empty()) {
    root.objects.insert(root.objects.end(), unusable.begin(), unusable.end());
  } else {
    SortNode rest;
    rest.objects = std::move(unusable);
    root.children.push_back(std::move(rest));
  }
  return root;
}

}  // namespace

// Merges in place and returns a copy, so the argument ends up holding the same bands. With a
// tolerance of 5, the intervals 0 to 10, 14 to 20 and 30 to 40 give 0 to 20 and 30 to 40: 14 is
// within 15, but 30 is beyond 25.
std::vector<Interval> LayoutSorter::FindGap(std::vector<Interval>& intervals, int tolerance) {
  std::stable_sort(intervals.begin(), intervals.end(),
                   [](const Interval& a, const Interval& b) { return a.first < b.first; });
  std::size_t current = 0;
  for (std::size_t next = 1; next < intervals.size(); ++next) {
    Interval& c = intervals[current];
    const Interval& n = intervals[next];
    // Compared with the whole band built so far, not with the previous interval, so a long
    // interval keeps later short ones in its band.
    if (IsPairIntersect(c, n) || n.first <= c.second + static_cast<float>(tolerance)) {
      c = {std::min(c.first, n.first), std::max(c.second, n.second)};
    } else {
      intervals[++current] = n;
    }
  }
  // Without the check an empty list would grow to one made-up interval.
  if (!intervals.empty()) intervals.resize(current + 1);
  return intervals;
}

SortNode LayoutSorter::FindYGap(std::vector<Object>& objects, int tolerance) {
  return cut_validated(objects, tolerance, Axis::kY);
}

SortNode LayoutSorter::FindXGap(std::vector<Object>& objects, int tolerance) {
  return cut_validated(objects, tolerance, Axis::kX);
}

void LayoutSorter::SetSortNodeLevelNumber(SortNode& node) {
  for (SortNode& child : node.children) {
    child.level = 1;
  }
}

bool LayoutSorter::IsPairIntersect(const Interval& a, const Interval& b) {
  return a.first <= b.second && b.first <= a.second;
}

}  // namespace morvent::core
