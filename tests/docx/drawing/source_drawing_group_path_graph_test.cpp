#include "docx/drawing/source_drawing_group_path_graph.h"

#include <gtest/gtest.h>

namespace morvent::conversion::docx {
namespace {

GraphEdge dependency(std::uint64_t a, std::uint64_t b) {
  GraphEdge edge;
  edge.first = a;
  edge.second = b;
  edge.reason = "fill-occlusion";
  edge.dependency = true;
  return edge;
}

using Components = std::vector<std::vector<std::uint64_t>>;

TEST(SourceDrawingGroupPathGraphTest, BiconnectedComponentsAndArticulationPoints) {
  const BiconnectedResult cycle =
      biconnected_components({0, 1, 2, 3}, {dependency(0, 1), dependency(1, 2), dependency(2, 3), dependency(3, 0)});
  EXPECT_EQ(cycle.components, (Components{{0, 1, 2, 3}}));
  EXPECT_TRUE(cycle.articulation_points.empty());

  // Two triangles 0-1-2 and 2-3-4 joined at 2.
  const BiconnectedResult bowtie = biconnected_components(
      {0, 1, 2, 3, 4},
      {dependency(0, 1), dependency(1, 2), dependency(0, 2), dependency(2, 3), dependency(3, 4), dependency(2, 4)});
  EXPECT_EQ(bowtie.articulation_points, (std::set<std::uint64_t>{2}));
  ASSERT_EQ(bowtie.components.size(), 2u);
  EXPECT_EQ(bowtie.components[0], (std::vector<std::uint64_t>{2, 3, 4}));
  EXPECT_EQ(bowtie.components[1], (std::vector<std::uint64_t>{0, 1, 2}));

  GraphEdge independent = dependency(0, 1);
  independent.dependency = false;
  EXPECT_TRUE(biconnected_components({0, 1}, {independent}).components.empty()) << "only dependencies count";
}

TEST(SourceDrawingGroupPathGraphTest, AChainOfAHundredThousandPathsIsSearchedWithoutRecursion) {
  constexpr std::uint64_t kPaths = 100'000;
  std::vector<std::uint64_t> paths(kPaths);
  std::vector<GraphEdge> edges;
  for (std::uint64_t i = 0; i < kPaths; ++i) {
    paths[i] = i;
    if (i > 0) edges.push_back(dependency(i - 1, i));
  }
  const BiconnectedResult chain = biconnected_components(paths, edges);
  EXPECT_EQ(chain.components.size(), kPaths - 1) << "every edge of a chain is a component";
  EXPECT_EQ(chain.articulation_points.size(), kPaths - 2) << "every inner path separates";
}

}  // namespace
}  // namespace morvent::conversion::docx
