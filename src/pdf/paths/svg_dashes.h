#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "pdf/paths/svg_subpaths.h"

// Dash patterns applied to stroke subpaths.
namespace morvent::base {

// Length of the dash that stands for a zero-length one, so that caps can draw a dot.
inline constexpr float kSvgDotLength = 1.0f / 64.0f;

// Upper bounds on the dashes one shape may produce and on the points of its flattened
// subpaths; a denser pattern or a longer path is stroked solid.
inline constexpr double kMaxDashes = 1 << 17;
inline constexpr std::size_t kMaxDashedPoints = 1 << 20;
// A pattern repeating within less than a pixel reads as a solid line: it is stroked solid
// rather than cut into dashes too short to draw.
inline constexpr double kMinDashPeriod = 1.0;

// The drawn dashes of the subpaths as open polylines (two or more points each). The pattern
// starts afresh on every subpath, shifted by `offset`; an odd-length pattern repeats twice.
// A zero-length dash becomes one of kSvgDotLength along its direction when `keep_dots` is
// set (so round and square caps draw a dot) and is dropped otherwise. Nothing when the pattern
// is unusable (a negative or non-finite entry, or a period below kMinDashPeriod) or a bound is
// passed: the caller then strokes solid.
std::optional<std::vector<std::vector<SvgPoint>>> dash_subpaths(
    const std::vector<SvgSubpath>& subpaths, const std::vector<float>& pattern, float offset,
    bool keep_dots);

}  // namespace morvent::base
