#include "font/word_code_point_set.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace font {
namespace {

std::set<uint32_t> keys_of(const nimbel::common::CodePointValues& values) {
  std::set<uint32_t> keys;
  for (const auto& [code_point, value] : values) {
    EXPECT_EQ(value, 0.0f) << code_point;
    keys.insert(code_point);
  }
  return keys;
}

// Each fill holds exactly its own distinct code points, whether the fill before it was larger,
// smaller or overlapping.
TEST(WordCodePointSetTest, EachFillHoldsItsOwnDistinctCodePoints) {
  const std::vector<std::vector<uint32_t>> fills = {
      {'a', 'a', 'b'}, {'c'}, {'b', 'c', 'c', 'd', 'e', 'f'}, {}, {'f', 'a'},
  };
  WordCodePointSet set;
  for (const std::vector<uint32_t>& fill : fills) {
    set.clear();
    for (uint32_t code_point : fill) set.add(code_point);
    EXPECT_EQ(set.empty(), fill.empty());
    EXPECT_EQ(keys_of(set.values()), std::set<uint32_t>(fill.begin(), fill.end()));
  }
}

}  // namespace
}  // namespace font
