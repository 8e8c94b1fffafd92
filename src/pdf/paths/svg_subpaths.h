#pragma once

#include <cstddef>
#include <vector>

#include "pdf/paths/svg_path_reader.h"

// Subpaths of SVG path data, and their flattening into polylines.
namespace morvent::base {

// One subpath: a start point and the lines and cubics drawn from it.
struct SvgSubpath {
  SvgPoint start;
  std::vector<SvgSegment> segments;  // kLine and kCubic only
  bool closed = false;
};

// Splits path data at its moves. A close ends its subpath; drawing after it starts a new
// subpath at the closed one's start point. A subpath without segments is dropped.
std::vector<SvgSubpath> split_subpaths(const std::vector<SvgSegment>& segments);

// An open or closed subpath of straight lines through the points (at least one).
SvgSubpath polyline_subpath(const std::vector<SvgPoint>& points, bool closed);

// The subpath as a polyline, cubics flattened to within a quarter pixel; a closed subpath ends
// with its start point again.
std::vector<SvgPoint> flatten_subpath(const SvgSubpath& subpath);

// The number of points flatten_subpath gives, counted without making them.
std::size_t flattened_size(const SvgSubpath& subpath);

// The subpath's length along its flattened polyline.
double polyline_length(const std::vector<SvgPoint>& points);

}  // namespace morvent::base
