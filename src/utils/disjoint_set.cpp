/*
 * Keeps one parent index per element, a root being its own parent; find also rewrites the path it
 * walks, so even a lookup changes the set.
 */
#include "utils/disjoint_set.h"

#include <numeric>

namespace morvent::utils {

DisjointSet::DisjointSet(std::size_t n) : parent_(n) {
  std::iota(parent_.begin(), parent_.end(), std::size_t{0});
}

std::size_t DisjointSet::find(std::size_t x) {
  if (x >= parent_.size()) return x;
  std::size_t root = x;
  while (parent_[root] != root) root = parent_[root];
  // Stops at the root or its direct child, which need no rewrite.
  while (parent_[x] != root) {
    const std::size_t next = parent_[x];
    parent_[x] = root;
    x = next;
  }
  return root;
}

void DisjointSet::join(std::size_t x, std::size_t y) {
  if (x >= parent_.size() || y >= parent_.size()) return;
  const std::size_t root_x = find(x);
  const std::size_t root_y = find(y);
  if (root_x != root_y) parent_[root_x] = root_y;
}

}  // namespace morvent::utils
