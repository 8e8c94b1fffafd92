#pragma once

#include <vector>

// Where the markers of a list stand, and whether two markers sit at one level.
namespace morvent::utils {

struct ListMarkerGeometry {
  float left = 0.0f;
  float right = 0.0f;
  // A coordinate two markers of one level share within its own tolerance (the body's left edge).
  float third = 0.0f;
};

enum class ListMarkerAlignment { kUndecided = 0, kLeft = 1, kRight = 2 };

// Right-aligned when the right edges line up clearly better than the left ones (by 0.25 pt),
// left-aligned in the opposite case; undecided otherwise and for fewer than two markers.
ListMarkerAlignment inferListMarkerAlignment(const std::vector<ListMarkerGeometry>& markers);

// Same level: third coordinates within `third_tolerance` and the aligned edges (the closer pair
// when undecided) within `edge_tolerance`. NaN differences never match.
bool isSameListLevelGeometry(const ListMarkerGeometry& a, const ListMarkerGeometry& b, ListMarkerAlignment alignment,
                             float edge_tolerance, float third_tolerance);

}  // namespace morvent::utils
