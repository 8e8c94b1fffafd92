/*
 * Tests the graph of paths that depend on each other's painting, and its split into blocks joined
 * only at single paths. Hand-made edges drive the search itself; painted pages drive the building
 * of edges, where an examined pair may give an edge with a reason or none. Candidate pairs come
 * from overlapping or unknown bounds and their number is capped, so the tests also check that a
 * graph cut short says it is incomplete.
 */
#include "docx/drawing/source_drawing_group_path_graph.h"

#include <gtest/gtest.h>

#include "docx/drawing/source_drawing_group_test_support.h"

namespace morvent::conversion::docx::source_drawing_group_path_graph_cases {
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
  // Path 2 belongs to both triangles and appears in both lists. The order of the lists is fixed
  // too: the triangle beyond 2 comes before the one holding 0.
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
  // 100000 paths in a row have 99999 edges, and every path but the two ends is a cut point, which
  // makes 99998.
  EXPECT_EQ(chain.components.size(), kPaths - 1) << "every edge of a chain is a component";
  EXPECT_EQ(chain.articulation_points.size(), kPaths - 2) << "every inner path separates";
}

TEST(SourceDrawingGroupPathGraphTest, EdgesOfExaminedPairs) {
  using testing::PaintedPage;
  struct Case {
    const char* name;
    void (*arrange)(PaintedPage&);
    std::vector<std::string> reasons;
  };
  // Two overlapping paths whose supports the snapshot cannot relate.
  const Case cases[] = {
      {"filled, relation unknown", [](PaintedPage&) {}, {"support-relation-unknown"}},
      {"plain strokes without a clip",
       [](PaintedPage& page) {
         for (auto& record : page.snapshot.records) {
           record.has_fill = false;
           record.has_stroke = true;
         }
       },
       {}},
      {"plain strokes under one clip",
       [](PaintedPage& page) {
         for (auto& record : page.snapshot.records) {
           record.has_fill = false;
           record.has_stroke = true;
           // The one change from the case above is a shared clip, which turns no edge into an
           // unknown one.
           record.clip_signature = {9};
         }
       },
       {"stroke-envelope-unknown"}},
      {"curves", [](PaintedPage& page) { page.snapshot.records[1].has_curves = true; }, {"bezier-support-unknown"}},
      {"far apart, one fragment",
       [](PaintedPage& page) {
         // Far bounds alone would give no edge, as the last case shows; a common source fragment
         // ties the two paths anyway.
         page.snapshot.records[1].visual_bounds = {500, 500, 510, 510};
         page.snapshot.records[1].source_fragments = page.snapshot.records[0].source_fragments;
       },
       {"shared-lineage"}},
      {"far apart", [](PaintedPage& page) { page.snapshot.records[1].visual_bounds = {500, 500, 510, 510}; }, {}},
  };
  for (const Case& c : cases) {
    PaintedPage page;
    page.add_path(10, 0);
    page.add_path(20, 5);
    c.arrange(page);
    const PathGraph graph = build_path_graph({0, 1}, page.snapshot);
    std::vector<std::string> reasons;
    for (const GraphEdge& edge : graph.edges) reasons.push_back(edge.reason);
    EXPECT_EQ(reasons, c.reasons) << c.name;
    // A relation that cannot be settled adds an edge with its reason but leaves the graph
    // complete, as the pair was examined.
    EXPECT_TRUE(graph.complete) << c.name;
  }
}

TEST(SourceDrawingGroupPathGraphTest, PathsWithoutBoundsArePairedWithEveryPathWithinTheBudget) {
  testing::PaintedPage page;
  for (int i = 0; i < 4; ++i) page.add_path(10 + i, 100.0 * i);
  // The paths stand 100 apart and do not overlap, but without known bounds path 2 could touch any
  // of them, so it is paired with 0, 1 and 3.
  page.snapshot.records[2].visual_bounds_complete = false;
  std::vector<std::pair<std::size_t, std::size_t>> visited;
  auto visit = [&visited](std::size_t i, std::size_t j) { visited.emplace_back(i, j); };
  EXPECT_TRUE(visit_overlapping_bounds_pairs({0, 1, 2, 3}, page.snapshot, visit));
  EXPECT_EQ(visited, (std::vector<std::pair<std::size_t, std::size_t>>{{0, 2}, {1, 2}, {2, 3}}));
  EXPECT_FALSE(build_path_graph({0, 1, 2, 3}, page.snapshot, 2).complete) << "three pairs, a budget of two";
}

TEST(SourceDrawingGroupPathGraphTest, OverlappingPairsPastThePageBudgetLeaveTheGraphIncomplete) {
  testing::PaintedPage page;
  std::vector<std::uint64_t> paths;
  // 800 paths over one square: 319600 overlapping pairs, past the budget of 262144.
  for (std::uint32_t i = 0; i < 800; ++i) paths.push_back(page.add_path(10 + i, 0.0));
  std::uint64_t visits = 0;
  EXPECT_FALSE(visit_overlapping_bounds_pairs(paths, page.snapshot, [&visits](std::size_t, std::size_t) { ++visits; }));
  // The visitor is called exactly up to the budget and not once more, so a false result still
  // comes after many visits.
  EXPECT_EQ(visits, kOverlappingPairBudget);
  // Cutting the list is enough: the page still holds 800 records, but only the listed paths are
  // paired.
  paths.resize(700);  // 244650 pairs
  EXPECT_TRUE(visit_overlapping_bounds_pairs(paths, page.snapshot, [](std::size_t, std::size_t) {}));
}

}  // namespace
}  // namespace morvent::conversion::docx::source_drawing_group_path_graph_cases
