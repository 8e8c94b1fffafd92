#pragma once

#include <utility>
#include <vector>

#include "pdf/paths/svg_path_reader.h"
#include "pdf/paths/svg_subpaths.h"

// The pieces a stroke is drawn from.
namespace morvent::base {

// The runs a shape's stroke draws: its subpaths, or their dashes when the dash pattern is
// usable. A run without length becomes a dash of kSvgDotLength along x (so round and square caps
// draw a dot) when the caps extend past the ends, and is dropped otherwise.
std::vector<SvgSubpath> stroke_runs(const SvgShape& shape);

// A run of two or more segments cut into two open runs that meet at the cut; a closed run's
// closing edge goes with the second.
std::pair<SvgSubpath, SvgSubpath> split_run(const SvgSubpath& run);

}  // namespace morvent::base
