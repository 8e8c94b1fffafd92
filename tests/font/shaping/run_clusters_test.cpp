#include "font/shaping/run_clusters.h"

#include <gtest/gtest.h>

#include <iterator>
#include <utility>
#include <vector>

namespace font {
namespace {

TEST(RunClustersTest, AdvancesOfASourceIndexSumIntoOneClusterReachingToTheNextIndex) {
  struct Case {
    const char* name;
    std::size_t count;
    std::vector<std::pair<uint32_t, float>> glyphs;  // source index, advance
    std::vector<ShapedCluster> clusters;
  };
  const Case cases[] = {
      {"one glyph per code point", 3, {{0, 1.0f}, {1, 2.0f}, {2, 3.0f}}, {{0, 1, 1.0f}, {1, 1, 2.0f}, {2, 1, 3.0f}}},
      {"two glyphs of one code point", 2, {{0, 1.0f}, {0, 0.5f}, {1, 2.0f}}, {{0, 1, 1.5f}, {1, 1, 2.0f}}},
      {"a composed pair and a trailing one", 4, {{0, 1.0f}, {2, 2.0f}}, {{0, 2, 1.0f}, {2, 2, 2.0f}}},
      {"right to left glyph order", 3, {{2, 3.0f}, {1, 2.0f}, {0, 1.0f}}, {{0, 1, 1.0f}, {1, 1, 2.0f}, {2, 1, 3.0f}}},
      {"nothing before the first glyph's index", 3, {{1, 2.0f}}, {{1, 2, 2.0f}}},
      {"no glyph", 2, {}, {}},
  };
  // Each case fresh, and again in one object reset from case to case (in both orders), as the
  // backends reuse their thread's: nothing of an earlier run may stay.
  ClusterAdvances reused(5);
  reused.add(4, 9.0f);
  const auto check = [&](const Case& c, ClusterAdvances& advances, const char* how) {
    for (const auto& [source, advance] : c.glyphs) advances.add(source, advance);
    const std::vector<ShapedCluster> clusters = clusters_of(advances);
    ASSERT_EQ(clusters.size(), c.clusters.size()) << c.name << how;
    for (std::size_t i = 0; i < clusters.size(); ++i) {
      EXPECT_EQ(clusters[i].source_start, c.clusters[i].source_start) << c.name << how << " " << i;
      EXPECT_EQ(clusters[i].source_count, c.clusters[i].source_count) << c.name << how << " " << i;
      EXPECT_FLOAT_EQ(clusters[i].advance, c.clusters[i].advance) << c.name << how << " " << i;
    }
  };
  for (const Case& c : cases) {
    ClusterAdvances fresh(c.count);
    check(c, fresh, " (fresh)");
    reused.reset(c.count);
    check(c, reused, " (reused)");
  }
  for (auto c = std::rbegin(cases); c != std::rend(cases); ++c) {
    reused.reset(c->count);
    check(*c, reused, " (reused, backwards)");
  }
}

// Whatever index comes before, the index found is the plain search's: ascending offsets with a
// repeated one (a value past U+10FFFF adds no bytes), positions before, on, between and past them.
TEST(RunClustersTest, SourceIndexFromThePreviousGlyphIsThePlainSearchs) {
  const std::vector<std::vector<uint32_t>> runs = {{}, {0}, {0, 1, 2, 3}, {0, 2, 2, 5, 8}, {3, 4}};
  for (const std::vector<uint32_t>& offsets : runs) {
    for (uint32_t position = 0; position < 10; ++position) {
      for (uint32_t previous = 0; previous < offsets.size() + 2; ++previous) {
        EXPECT_EQ(source_index_of(offsets, position, previous), source_index_of(offsets, position))
            << offsets.size() << " offsets, position " << position << ", previous " << previous;
      }
    }
  }
}

}  // namespace
}  // namespace font
