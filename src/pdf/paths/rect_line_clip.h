#pragma once

#include <optional>
#include <vector>

#include "utils/clipper_adapter.h"
#include "model/path_records.h"

namespace morvent::base {

// Clipping of open polylines to axis-aligned rectangles without a general clipper.
struct ClipBox {
  double left = 0.0;
  double top = 0.0;
  double right = 0.0;
  double bottom = 0.0;

  bool empty() const { return left >= right || top >= bottom; }
};

// The intersection of the clip paths when every one is an axis-aligned rectangle (four
// corners joined by axis-parallel edges, closed or not); nullopt otherwise.
std::optional<ClipBox> rectangular_clip_box(const std::vector<nimbel::common::ClipPath>& clips);

// The runs of each polyline that lie inside `box` (Liang-Barsky per segment, tolerant by
// 1e-6); nothing for an empty box.
utils::clipper::PathsD clip_polylines_to_box(const utils::clipper::PathsD& polylines,
                                             const ClipBox& box);

}  // namespace morvent::base
