#pragma once

#include <cstddef>
#include <vector>

namespace morvent::utils {

// Union-find over the indices 0..n-1 with full path compression. An index outside the set is
// its own root and joins nothing.
class DisjointSet {
 public:
  explicit DisjointSet(std::size_t n);

  std::size_t find(std::size_t x);
  // Hangs x's root below y's root.
  void join(std::size_t x, std::size_t y);

 private:
  std::vector<std::size_t> parent_;
};

}  // namespace morvent::utils
