#include "utils/disjoint_set.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace morvent::utils {
namespace {

TEST(DisjointSetTest, JoinsShareARoot) {
  DisjointSet set(4);
  set.join(0, 1);
  set.join(1, 2);
  EXPECT_EQ(set.find(0), set.find(2));
  EXPECT_EQ(set.find(3), 3u);
  EXPECT_NE(set.find(0), set.find(3));
  // Indices outside the set are their own roots and join nothing.
  set.join(0, 9);
  EXPECT_EQ(set.find(9), 9u);
  EXPECT_NE(set.find(0), 9u);
}

TEST(DisjointSetTest, FollowsLongChainsWithoutRecursion) {
  constexpr std::size_t kCount = 1'000'000;
  DisjointSet set(kCount);
  // Each join hangs the previous root under the next element: one chain of a million links.
  for (std::size_t i = 1; i < kCount; ++i) set.join(i - 1, i);
  EXPECT_EQ(set.find(0), kCount - 1);
  EXPECT_EQ(set.find(kCount / 2), kCount - 1);
}

}  // namespace
}  // namespace morvent::utils
