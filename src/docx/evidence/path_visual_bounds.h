#pragma once

#include <vector>

#include "model/path_records.h"

// The stroke-aware bounds of a vector path.
namespace morvent::conversion::common {

struct PathVisualBounds {
  nimbel::common::Rect rect;
  bool exact = false;  // every input finite and the rectangle not degenerate
};

// The box of the path's finite command points (its stored box when it has none), grown by the
// stroke outset of a stroked path.
PathVisualBounds compute_path_visual_bounds(const nimbel::common::PathObject& path);

// True when some subpath has two consecutive drawing segments, or a close after two or more.
bool path_has_line_join(const std::vector<nimbel::common::PathCommand>& commands);

// How far a stroke paints beyond the outline: max(0.3, width) times 1.5 for a square cap, or
// times the miter limit (at most 20; 10 when not a positive finite number) when `miter_join`
// and the path has a join.
double path_stroke_outset(float line_width, std::int32_t line_cap, bool miter_join, bool has_line_join,
                          float miter_limit);

// max(0.3, width): the thinnest stroke Word draws.
float effective_line_width(float line_width);

// The miter limit when positive and finite, else 10.
double effective_miter_limit(float miter_limit);

}  // namespace morvent::conversion::common
