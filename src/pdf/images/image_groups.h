#pragma once

#include "pdf/images/image_like.h"

#include <vector>

namespace morvent::base {

// Records whose boxes touch within this many points share a group.
inline constexpr float kImageGroupTolerance = 3.0f;

// The records joined into groups by overlap within kImageGroupTolerance (transitively). Groups
// are in the order of their first record; members keep the records' order.
std::vector<std::vector<ImageLike>> group_by_overlap(const std::vector<ImageLike>& likes);

// Sorts the group stably by walk index.
void sort_by_walk_index(std::vector<ImageLike>& group);

}  // namespace morvent::base
