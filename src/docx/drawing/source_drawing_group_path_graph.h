#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "docx/evidence/source_path_paint_snapshot.h"

// The path graph of a page's painted paths (which pairs depend on each other's paint order)
// and its biconnected components.
namespace morvent::conversion::docx {

struct GraphEdge {
  std::uint64_t first = 0;   // record index of the path listed first
  std::uint64_t second = 0;  // record index of the other path
  std::string reason;
  SourcePathSupportRelation relation = SourcePathSupportRelation::kUnknown;
  SourcePathSupportProof proof = SourcePathSupportProof::kUnknown;
  SourcePathSupportProofWork work;
  bool dependency = false;  // the pair stays in one unit, in its order
};

struct PathGraph {
  std::vector<GraphEdge> edges;  // sorted by (first, second, reason)
  // False when the pairs of paths without usable bounds passed the page's pair budget: the
  // graph may then miss dependencies and no plan may rely on it.
  bool complete = true;
};

// Pairs with a path without usable bounds that one page may examine.
inline constexpr std::uint64_t kUnboundedPairBudget = std::uint64_t{1} << 20;
// Pairs of overlapping bounds that one page may examine: a page of thousands of overlapping
// segments would otherwise spend minutes on proofs no plan can use.
inline constexpr std::uint64_t kOverlappingPairBudget = std::uint64_t{1} << 18;

// Calls `visit(i, j)`, i < j positions in `paths`, for every pair whose visual bounds may meet;
// false when the unbounded pairs passed `unbounded_budget` or the overlapping pairs passed
// kOverlappingPairBudget (the rest are not visited).
bool visit_overlapping_bounds_pairs(const std::vector<std::uint64_t>& paths, const SourcePathPaintSnapshot& snapshot,
                                    const std::function<void(std::size_t, std::size_t)>& visit,
                                    std::uint64_t unbounded_budget = kUnboundedPairBudget);
PathGraph build_path_graph(const std::vector<std::uint64_t>& paths, const SourcePathPaintSnapshot& snapshot,
                           std::uint64_t unbounded_budget = kUnboundedPairBudget);

struct BiconnectedResult {
  std::vector<std::vector<std::uint64_t>> components;  // vertex sets, ascending, in completion order
  std::set<std::uint64_t> articulation_points;
};

// Over the dependency edges; the depth-first search keeps its own stack, so a long chain of
// paths cannot exhaust the thread's stack.
BiconnectedResult biconnected_components(const std::vector<std::uint64_t>& paths, const std::vector<GraphEdge>& edges);

}  // namespace morvent::conversion::docx
