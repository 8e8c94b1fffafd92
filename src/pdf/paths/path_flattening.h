#pragma once

#include <vector>

#include "utils/clipper_adapter.h"
#include "model/path_records.h"

namespace morvent::base {

// Line pieces per cubic curve when a path is flattened for clipping.
inline constexpr int kCurveSamples = 20;

// The points of the cubic curve p0..p3 at t = i / segments for i = 1..segments (p0 itself
// left out; none when segments <= 0).
utils::clipper::PathD sample_cubic_bezier_to_path_d(const nimbel::common::Point& p0,
                                                    const nimbel::common::Point& p1,
                                                    const nimbel::common::Point& p2,
                                                    const nimbel::common::Point& p3, int segments);

// Flattens the commands into polylines (curves sampled, closes repeating the first point);
// false, with `paths` cleared, for a malformed command list or when no polyline results.
bool export_path_object_to_paths_d(const nimbel::common::PathObject& record,
                                   utils::clipper::PathsD& paths);
bool export_path_object_to_paths_d(const nimbel::common::ClipPath& record,
                                   utils::clipper::PathsD& paths);

}  // namespace morvent::base
