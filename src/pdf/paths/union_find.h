#pragma once

#include <cstdint>
#include <vector>

namespace morvent::base {

// Disjoint sets over 0..n-1. `find` compresses iteratively, so long parent chains cannot
// exhaust the stack.
class UnionFind {
 public:
  explicit UnionFind(std::int32_t count);

  std::int32_t find(std::int32_t element);
  // Makes the representative of `later` a child of the representative of `earlier`.
  void join(std::int32_t earlier, std::int32_t later);

 private:
  std::vector<std::int32_t> parent_;
};

}  // namespace morvent::base
