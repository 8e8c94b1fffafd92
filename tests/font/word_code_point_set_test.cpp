#include "font/word_code_point_set.h"

#include <gtest/gtest.h>

#include <vector>

namespace font {
namespace {

// Each fill holds exactly its own distinct code points in the order they first came, whether the
// fill before it was larger, smaller or overlapping; code points that share a mark word, the last
// marked one and those past it (searched instead) included.
TEST(WordCodePointSetTest, EachFillHoldsItsOwnDistinctCodePointsInFirstOrder) {
  struct Fill {
    std::vector<uint32_t> added;
    std::vector<uint32_t> values;
  };
  const std::vector<Fill> fills = {
      {{'a', 'a', 'b'}, {'a', 'b'}},
      {{'c'}, {'c'}},
      {{'b', 'c', 'c', 'd', 'e', 'f'}, {'b', 'c', 'd', 'e', 'f'}},
      {{}, {}},
      {{'f', 'a'}, {'f', 'a'}},
      {{0x1D400, 0xFFFF, 0x10000, 0x1D400, 0xFFFF, 0x10000, 0x10FFFF}, {0x1D400, 0xFFFF, 0x10000, 0x10FFFF}},
      {{0xFFFF, 0x10000}, {0xFFFF, 0x10000}},
      {{0x40, 0x7F, 0x40, 0x41}, {0x40, 0x7F, 0x41}},
      {{0x41, 0x7F}, {0x41, 0x7F}},
  };
  WordCodePointSet set;
  for (const Fill& fill : fills) {
    set.clear();
    for (uint32_t code_point : fill.added) set.add(code_point);
    EXPECT_EQ(set.empty(), fill.added.empty());
    EXPECT_EQ(set.values(), fill.values);
  }
}

}  // namespace
}  // namespace font
