#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "analysis/layout/sort_node.h"
#include "model/page_object.h"

namespace morvent::core {

// Cuts boxes along white gaps. The gap tree splits a set at bands of white wider than a
// tolerance, alternating between the axes; the XY-cut sorter turns boxes into a reading order.
// Boxes with a non-finite or inverted side take no part in cutting (see FindYGap), and both
// recursions are bounded in depth, so malformed boxes cannot make them run without end.
class LayoutSorter {
 public:
  using Interval = std::pair<float, float>;

  // Merges the intervals (sorted in place by start) into bands: two stay apart exactly when
  // the white between them exceeds tolerance; touching or overlapping ones always merge.
  static std::vector<Interval> FindGap(std::vector<Interval>& intervals, int tolerance);

  // Gap tree cutting along y first (FindXGap: along x first). Each band's boxes become a child
  // cut along the other axis; a level with one band is a leaf. Boxes with an unusable side
  // join the root's leaf, or a last leaf child of their own when the root is split.
  static SortNode FindYGap(std::vector<nimbel::common::Object>& objects, int tolerance);
  static SortNode FindXGap(std::vector<nimbel::common::Object>& objects, int tolerance);

  // Sets level 1 on every direct child.
  static void SetSortNodeLevelNumber(SortNode& node);

  // Reading order as indices into boxes: sorted by rows (columns when x_first), then cut where
  // the next box starts after the current one ends; each closed group is cut again along the
  // other axis, the boxes after the last cut follow in sorted order.
  static std::vector<std::size_t> XYCut(const std::vector<nimbel::common::Object>& boxes, bool x_first);

  // Copies of the boxes in XYCut order. With augment set the boxes are first jittered in place
  // (the copies are taken before): a normal draw per axis whose magnitude reaches the axis
  // threshold shifts the box by draw x scale.
  static std::vector<nimbel::common::Object> AugmentXYCut(std::vector<nimbel::common::Object>& boxes, bool x_first,
                                                          double x_threshold, double y_threshold, int scale,
                                                          bool augment);

  // Orders page objects by the gap tree (tolerance 5) and XY-cut within its leaves, numbering
  // them 0, 1, 2... in that order (payloads too).
  static void layout_sort(std::vector<nimbel::common::PageObject>& objects);

  // Inclusive overlap of two intervals.
  static bool IsPairIntersect(const Interval& a, const Interval& b);
};

}  // namespace morvent::core
