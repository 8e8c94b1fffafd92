#pragma once

#include <optional>
#include <vector>

// Polygon clipping in double precision. The only code that talks to the clipping library: it
// works in 64-bit integers, so points are scaled by kClipperScale on the way in and back.
namespace morvent::utils::clipper {

struct PointD {
  double x = 0.0;
  double y = 0.0;
};
using PathD = std::vector<PointD>;
using PathsD = std::vector<PathD>;

enum class FillRule { kEvenOdd, kNonZero };

// Integer units per point: a millionth of a point survives the round trip.
inline constexpr double kClipperScale = 1e6;
// Coordinates beyond this (or not finite) are refused rather than scaled.
inline constexpr double kMaxClipperCoordinate = 1e9;

// The regions of the closed `subject` inside the closed `clip`, both read under `rule`;
// nullopt when a coordinate is out of range or the operation fails.
std::optional<PathsD> intersect_closed(const PathsD& subject, const PathsD& clip, FillRule rule);
// The pieces of the open polylines `subject` inside the closed `clip`; the same failures.
std::optional<PathsD> intersect_open(const PathsD& subject, const PathsD& clip, FillRule rule);
// The union of closed `paths` under `rule`; the same failures.
std::optional<PathsD> union_closed(const PathsD& paths, FillRule rule);

}  // namespace morvent::utils::clipper
