/*
 * Keeps each set as a tree in one parent array, where a root is its own parent and `join` links
 * the roots `find` returns.
 */
#include "pdf/paths/union_find.h"

#include <numeric>

namespace morvent::base {

UnionFind::UnionFind(std::int32_t count) : parent_(count > 0 ? count : 0) {
  std::iota(parent_.begin(), parent_.end(), 0);
}

std::int32_t UnionFind::find(std::int32_t element) {
  std::int32_t root = element;
  while (parent_[root] != root) root = parent_[root];
  // With parents 3→2→1→0, find(3) repoints 3 and 2 straight to 0.
  while (parent_[element] != root) {
    const std::int32_t next = parent_[element];
    parent_[element] = root;
    element = next;
  }
  return root;
}

void UnionFind::join(std::int32_t earlier, std::int32_t later) {
  const std::int32_t earlier_root = find(earlier);
  const std::int32_t later_root = find(later);
  // The earlier root survives whatever the set sizes, so argument order decides the
  // representative.
  if (earlier_root != later_root) parent_[later_root] = earlier_root;
}

}  // namespace morvent::base
