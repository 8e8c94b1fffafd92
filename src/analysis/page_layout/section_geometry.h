#pragma once

#include <utility>
#include <vector>

#include "model/page.h"

// Column groups and x-areas: the geometry the section sweep, the column merge and section
// creation share.
namespace morvent::core {

// A horizontal range (left, right) of rectangle edges truncated toward zero.
using XArea = std::pair<int, int>;
using XAreas = std::vector<XArea>;

// A rectangle edge truncated toward zero; NaN gives 0 and huge values are clamped.
int truncate_edge(float value);

// Horizontal overlap (strict between two valid rectangles, touching counts otherwise).
bool overlaps_horizontally(const nimbel::common::Rect& r, const nimbel::common::Rect& g);
// No vertical overlap (touching counts as apart between two valid rectangles, otherwise only a
// real gap does).
bool apart_vertically(const nimbel::common::Rect& r, const nimbel::common::Rect& g);
// r belongs to the column group g: they overlap horizontally and are stacked, or the horizontal
// centre of one lies within the other's left and right edges.
bool has_column_affinity(const nimbel::common::Rect& r, const nimbel::common::Rect& g);

// Unites a valid r with every rectangle of the list that it has column affinity with (each
// join restarts the scan) and appends the result; an invalid r changes nothing.
void layout_column_rect_union(std::vector<nimbel::common::Rect>& areas, const nimbel::common::Rect& r);
// The gaps (previous right, next left) between consecutive areas; a previous right of -1
// gives none.
XAreas get_gaps_from_columns(const XAreas& areas);
// The column areas of the objects of the three lists that reach the line y.
XAreas get_x_areas_from_rects_and_y_gap(const std::vector<nimbel::common::PageObject>& a,
                                        const std::vector<nimbel::common::PageObject>& b,
                                        const std::vector<nimbel::common::PageObject>& c, int y);
// The column areas of all objects of the column.
XAreas get_x_pairs_from_layout_column(const nimbel::common::Column& column);
// No gap of either list lies inside an area of the other.
bool is_mergeable(const XAreas& a, const XAreas& b);

// A payload-free box standing for one column group; zero rectangle.
nimbel::common::PageObject make_group_box();
// The union of the objects' rectangles (invalid ones ignored).
nimbel::common::Rect united_rect(const std::vector<nimbel::common::PageObject>& objects);
// Sorts by left edge, ascending.
void sort_by_left_edge(std::vector<nimbel::common::PageObject>& objects);
// One object: a copy of the first whose rectangle is the union of all (a fresh group box for an
// empty list).
std::vector<nimbel::common::PageObject> union_all_objects(const std::vector<nimbel::common::PageObject>& objects);

}  // namespace morvent::core
