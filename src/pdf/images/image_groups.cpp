#include "pdf/images/image_groups.h"

#include "utils/disjoint_set.h"

#include <algorithm>
#include <unordered_map>

namespace morvent::base {

std::vector<std::vector<ImageLike>> group_by_overlap(const std::vector<ImageLike>& likes) {
  const std::size_t n = likes.size();
  utils::DisjointSet sets(n);
  // Sweep in order of left edges: a box whose left edge lies beyond another's right edge
  // (plus the tolerance) cannot touch it, nor can any box after it.
  std::vector<std::size_t> by_left(n);
  for (std::size_t i = 0; i < n; ++i) by_left[i] = i;
  std::stable_sort(by_left.begin(), by_left.end(), [&likes](std::size_t a, std::size_t b) {
    return likes[a].rect.left < likes[b].rect.left;
  });
  for (std::size_t k = 0; k < n; ++k) {
    const nimbel::common::Rect& box = likes[by_left[k]].rect;
    for (std::size_t m = k + 1; m < n; ++m) {
      const nimbel::common::Rect& other = likes[by_left[m]].rect;
      if (other.left - kImageGroupTolerance > box.right) break;
      if (box.intersect(other, kImageGroupTolerance)) sets.join(by_left[k], by_left[m]);
    }
  }
  std::vector<std::vector<ImageLike>> groups;
  std::unordered_map<std::size_t, std::size_t> group_of_root;
  for (std::size_t i = 0; i < n; ++i) {
    const auto [slot, is_new] = group_of_root.try_emplace(sets.find(i), groups.size());
    if (is_new) groups.emplace_back();
    groups[slot->second].push_back(likes[i]);
  }
  return groups;
}

void sort_by_walk_index(std::vector<ImageLike>& group) {
  std::stable_sort(group.begin(), group.end(), [](const ImageLike& a, const ImageLike& b) {
    return a.walk_index < b.walk_index;
  });
}

}  // namespace morvent::base
