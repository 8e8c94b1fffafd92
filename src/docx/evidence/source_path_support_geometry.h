#pragma once

#include <vector>

#include "docx/evidence/source_path_paint_snapshot.h"

// The exact painted area of one path as the paint snapshot states it: a line segment, an
// axis-aligned rectangle, a closed polygon of straight lines, a closed Bezier path, or unknown
// with its reason.
namespace morvent::conversion::docx {

// The support of `path`; sets the record's support kind, unknown reason, subpath and close counts
// and curve flag, and raises the record's clip blockers.
SourcePathPaintSnapshot::SupportGeometry build_support_geometry(const nimbel::common::PathObject& path,
                                                                SourcePathPaintRecord& record);

// Andrew's monotone chain over points sorted by x then y (extended-precision cross products);
// fewer than three points are their own hull.
std::vector<nimbel::common::Point> control_point_hull(const std::vector<nimbel::common::Point>& sorted_points);

}  // namespace morvent::conversion::docx
