/*
 * Builds the dependency graph of painted paths and splits it into biconnected components.
 * Candidate pairs come from a sweep over visual bounds, followed by a pass over shared source
 * fragments that finds related paths lying apart. make_edge turns a pair into an edge, and only
 * edges marked as dependencies take part in the component search; the others just record what was
 * learned about the pair. Pair counts are capped by budgets, and an exceeded budget marks the
 * graph incomplete while keeping the edges found so far.
 */
#include "docx/drawing/source_drawing_group_path_graph.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <unordered_map>

#include "docx/drawing/source_drawing_group_common.h"

namespace morvent::conversion::docx {

namespace {

using Reason = SourcePathSupportUnknownReason;

// Stands for the missing parent edge of a search root and for a frame that has no child in
// progress.
constexpr std::uint64_t kNoEdge = 0xFFFFFFFFFFFFFFFFull;

// A record failing either test is not taken to be empty: it is paired with all other paths,
// because it might meet any of them.
bool has_bounds(const SourcePathPaintRecord& record) {
  return record.visual_bounds_complete && detail::rect_valid(record.visual_bounds);
}

bool composes_plainly(const SourcePathPaintRecord& record) {
  return !record.has_soft_mask && detail::record_has_normal_blend(record);
}

bool is_clip_reason(Reason reason) {
  return reason == Reason::kClipNotApplied || reason == Reason::kClipFailed || reason == Reason::kComplexClip;
}

// The tests run from the most specific cause to the least, so the first match wins: a pair with a
// failed clip on one side and curves on the other reports the clip.
const char* unknown_reason(const SourcePathPaintRecord& a, const SourcePathPaintRecord& b) {
  if (is_clip_reason(a.unknown_reason) || is_clip_reason(b.unknown_reason)) return "clip-support-unknown";
  if (a.has_curves || b.has_curves || a.unknown_reason == Reason::kBezierGeometry ||
      b.unknown_reason == Reason::kBezierGeometry) {
    return "bezier-support-unknown";
  }
  if (a.unknown_reason == Reason::kMultipleSubpaths || b.unknown_reason == Reason::kMultipleSubpaths) {
    return "multi-subpath-support-unknown";
  }
  if (a.has_stroke || b.has_stroke) return "stroke-envelope-unknown";
  return "support-relation-unknown";
}

const char* intersecting_reason(const SourcePathPaintRecord& a, const SourcePathPaintRecord& b) {
  if (!composes_plainly(a) || !composes_plainly(b)) return "compositing-dependency";
  // Direction matters: `b` must start right after `a` ends, for example `a` ending at 4 and `b`
  // starting at 5. The swapped pair falls through to the occlusion reasons.
  if (!a.clip_signature.empty() && a.clip_signature == b.clip_signature &&
      static_cast<std::uint32_t>(a.paint_order_last) + 1 == static_cast<std::uint32_t>(b.paint_order_first)) {
    return "shared-clip-continuous-run";
  }
  return a.has_fill && b.has_fill ? "fill-occlusion" : "paint-occlusion";
}

std::vector<PathSourceFragmentReference> normalized_fragments(const SourcePathPaintRecord& record) {
  std::vector<PathSourceFragmentReference> fragments = record.source_fragments;
  normalize_fragments(fragments);
  return fragments;
}

// The edge of one examined pair, if the pair makes one.
void make_edge(std::uint64_t p, std::uint64_t q, const SourcePathPaintSnapshot& snapshot, std::vector<GraphEdge>& edges) {
  const SourcePathPaintRecord& a = snapshot.records[p];
  const SourcePathPaintRecord& b = snapshot.records[q];
  // Tested before the bounds because a shared fragment ties two paths together even when they lie
  // apart.
  const bool shared = detail::fragment_sets_intersect(normalized_fragments(a), normalized_fragments(b));
  if (has_bounds(a) && has_bounds(b) && !detail::rects_overlap(a.visual_bounds, b.visual_bounds) && !shared) return;
  GraphEdge edge{p, q, {}, SourcePathSupportRelation::kUnknown, SourcePathSupportProof::kUnknown, {}, false};
  // Runs for shared pairs too, so their edge carries relation and proof although its reason does
  // not depend on them.
  edge.relation = snapshot.support_relation(p, q, &edge.proof, &edge.work);
  if (shared) {
    edge.reason = "shared-lineage";
    edge.dependency = true;
  } else if (edge.relation == SourcePathSupportRelation::kUnknown) {
    const bool plain_strokes = !a.has_fill && !b.has_fill && composes_plainly(a) && composes_plainly(b);
    // Stroke-only pairs with an unknown relation are dropped unless both carry the same non-empty
    // clip signature. Other unknown pairs are recorded, but `dependency` stays false and they join
    // nothing.
    if (plain_strokes && (a.clip_signature.empty() || a.clip_signature != b.clip_signature)) return;
    edge.reason = unknown_reason(a, b);
  } else if (edge.relation == SourcePathSupportRelation::kDisjoint) {
    edge.reason = "proven-independent";
  } else if (edge.relation == SourcePathSupportRelation::kIntersecting) {
    edge.reason = intersecting_reason(a, b);
    edge.dependency = true;
  } else {
    // A relation that is none of the three handled above leaves no edge.
    return;
  }
  edges.push_back(std::move(edge));
}

// One frame of the depth-first search.
struct SearchFrame {
  std::uint64_t vertex;
  // Compared by edge index, so only the tree edge itself is skipped and a second edge between the
  // same two vertices still closes a cycle.
  std::uint64_t parent_edge;
  std::size_t next = 0;                // position in the vertex's incidence list
  std::uint64_t descended = kNoEdge;   // the tree edge to the child being visited
  std::uint64_t children = 0;
};

// An iterative form of the classic low-point algorithm: discovery numbers rise from 1, low_ holds
// the smallest number a subtree reaches, and edge_stack_ holds edges not yet assigned to a
// component. It keeps a reference to the edge list, which must outlive it.
class BiconnectedSearch {
 public:
  BiconnectedSearch(const std::vector<GraphEdge>& edges) : edges_(edges) {
    for (std::uint64_t e = 0; e < edges.size(); ++e) {
      if (!edges[e].dependency) continue;
      incident_[edges[e].first].push_back(e);
      incident_[edges[e].second].push_back(e);
    }
  }

  BiconnectedResult run(const std::vector<std::uint64_t>& paths) {
    for (std::uint64_t root : paths) {
      // Each undiscovered path starts a tree of its own. A path without dependency edges is
      // visited but produces no component, since components are built from edges.
      if (!discovery_.contains(root)) search_from(root);
    }
    // The result is moved out, so an object serves one run.
    return std::move(result_);
  }

 private:
  std::uint64_t other_end(std::uint64_t edge, std::uint64_t vertex) const {
    return edges_[edge].first == vertex ? edges_[edge].second : edges_[edge].first;
  }

  void discover(std::uint64_t vertex, std::uint64_t parent_edge) {
    ++counter_;
    discovery_[vertex] = low_[vertex] = counter_;
    // May reallocate frames_, so a reference to a frame does not survive this call; descend
    // addresses frames by position for that reason.
    frames_.push_back({vertex, parent_edge});
  }

  void pop_component(std::uint64_t edge) {
    std::vector<std::uint64_t> vertices;
    while (!edge_stack_.empty()) {
      const std::uint64_t top = edge_stack_.back();
      edge_stack_.pop_back();
      vertices.push_back(edges_[top].first);
      vertices.push_back(edges_[top].second);
      // The tree edge was pushed before anything below it, so popping through it removes exactly
      // the edges of this component. Vertices shared with other components appear in each of them.
      if (top == edge) break;
    }
    std::sort(vertices.begin(), vertices.end());
    vertices.erase(std::unique(vertices.begin(), vertices.end()), vertices.end());
    if (!vertices.empty()) result_.components.push_back(std::move(vertices));
  }

  // After the child across the frame's tree edge is finished.
  void finish_child(SearchFrame& frame) {
    const std::uint64_t child = other_end(frame.descended, frame.vertex);
    const std::uint64_t v = frame.vertex;
    low_[v] = std::min(low_[v], low_[child]);
    const bool root = frame.parent_edge == kNoEdge;
    // Nothing below the child reaches above `v`. In the chain a-b-c searched from a, low of c is 3
    // and b was discovered as 2, so b separates c and {b, c} is popped.
    const bool separates = low_[child] >= discovery_[v];
    // For a root the low-point test holds for each child, so it proves nothing there; a root is an
    // articulation point only from its second tree child on.
    if ((root && frame.children >= 2) || (!root && separates)) result_.articulation_points.insert(v);
    if (separates) pop_component(frame.descended);
    // Without the reset the next pass of search_from would finish the same child again.
    frame.descended = kNoEdge;
  }

  // Advances the top frame to its next undiscovered neighbour; false when it has none left.
  bool descend(std::size_t top) {
    const std::uint64_t v = frames_[top].vertex;
    const auto found = incident_.find(v);
    if (found == incident_.end()) return false;
    const std::vector<std::uint64_t>& incidence = found->second;
    while (frames_[top].next < incidence.size()) {
      // Advanced before the edge is examined, so a frame resumed after a child continues with the
      // following edge.
      const std::uint64_t e = incidence[frames_[top].next++];
      if (e == frames_[top].parent_edge) continue;
      const std::uint64_t w = other_end(e, v);
      const auto seen = discovery_.find(w);
      if (seen == discovery_.end()) {
        edge_stack_.push_back(e);
        ++frames_[top].children;
        frames_[top].descended = e;
        discover(w, e);
        return true;
      }
      // Takes a back edge from its lower end only. Seen from the ancestor, the other vertex has
      // the larger number, and the edge would land on the stack twice.
      if (seen->second < discovery_[v]) {
        edge_stack_.push_back(e);
        low_[v] = std::min(low_[v], seen->second);
      }
    }
    return false;
  }

  void search_from(std::uint64_t root) {
    discover(root, kNoEdge);
    while (!frames_.empty()) {
      const std::size_t top = frames_.size() - 1;
      // A set `descended` on the top frame means the child's frame has been popped and its low
      // value is final.
      if (frames_[top].descended != kNoEdge) finish_child(frames_[top]);
      if (!descend(top)) frames_.pop_back();
    }
  }

  const std::vector<GraphEdge>& edges_;
  std::unordered_map<std::uint64_t, std::vector<std::uint64_t>> incident_;
  std::unordered_map<std::uint64_t, std::uint64_t> discovery_;
  std::unordered_map<std::uint64_t, std::uint64_t> low_;
  std::vector<SearchFrame> frames_;
  std::vector<std::uint64_t> edge_stack_;
  std::uint64_t counter_ = 0;
  BiconnectedResult result_;
};

}  // namespace

bool visit_overlapping_bounds_pairs(const std::vector<std::uint64_t>& paths, const SourcePathPaintSnapshot& snapshot,
                                    const std::function<void(std::size_t, std::size_t)>& visit,
                                    std::uint64_t unbounded_budget) {
  // Indexes the records unchecked, so entries of `paths` must be in range; build_path_graph
  // filters them first.
  auto bounded = [&](std::size_t position) { return has_bounds(snapshot.records[paths[position]]); };
  std::uint64_t spent = 0;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (bounded(i)) continue;
    for (std::size_t j = 0; j < paths.size(); ++j) {
      // Two paths without bounds are paired from the earlier one only. With positions 0 and 2
      // unbounded out of three, the visits are (0,1), (0,2) and (1,2).
      if (j == i || (!bounded(j) && j < i)) continue;
      // Exactly `unbounded_budget` pairs are visited before giving up, and the sweep below is then
      // skipped altogether.
      if (++spent > unbounded_budget) return false;
      visit(std::min(i, j), std::max(i, j));
    }
  }
  std::vector<std::size_t> sorted;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (bounded(i)) sorted.push_back(i);
  }
  auto left = [&](std::size_t position) { return snapshot.records[paths[position]].visual_bounds.left; };
  std::stable_sort(sorted.begin(), sorted.end(), [&](std::size_t a, std::size_t b) { return left(a) < left(b); });
  std::uint64_t overlapping = 0;
  for (std::size_t s = 0; s < sorted.size(); ++s) {
    const auto& a = snapshot.records[paths[sorted[s]]].visual_bounds;
    // Sorted by left edge, so the first box starting beyond a.right ends the scan: no later one
    // can reach back. Equality keeps touching boxes as candidates for rects_overlap.
    for (std::size_t t = s + 1; t < sorted.size() && left(sorted[t]) <= a.right; ++t) {
      if (!detail::rects_overlap(a, snapshot.records[paths[sorted[t]]].visual_bounds)) continue;
      if (++overlapping > kOverlappingPairBudget) return false;
      // Restores list order after sorting by position on the page, since intersecting_reason
      // treats its first path as the earlier one.
      visit(std::min(sorted[s], sorted[t]), std::max(sorted[s], sorted[t]));
    }
  }
  return true;
}

PathGraph build_path_graph(const std::vector<std::uint64_t>& paths, const SourcePathPaintSnapshot& snapshot,
                           std::uint64_t unbounded_budget) {
  PathGraph graph;
  std::vector<std::uint64_t> valid;
  for (std::uint64_t index : paths) {
    if (index < snapshot.records.size()) valid.push_back(index);
  }
  graph.complete = visit_overlapping_bounds_pairs(
      valid, snapshot, [&](std::size_t i, std::size_t j) { make_edge(valid[i], valid[j], snapshot, graph.edges); },
      unbounded_budget);
  std::map<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>, std::vector<std::size_t>> by_fragment;
  for (std::size_t i = 0; i < valid.size(); ++i) {
    for (const PathSourceFragmentReference& f : snapshot.records[valid[i]].source_fragments) {
      auto& positions = by_fragment[{f.source_object_id, f.fragment_index, f.fragment_count}];
      // Positions arrive in ascending order, so comparing with the last entry is enough to keep a
      // path that repeats a fragment from pairing with itself.
      if (positions.empty() || positions.back() != i) positions.push_back(i);
    }
  }
  std::set<std::pair<std::size_t, std::size_t>> far_pairs;
  for (const auto& [fragment, positions] : by_fragment) {
    for (std::size_t a = 0; a < positions.size(); ++a) {
      for (std::size_t b = a + 1; b < positions.size(); ++b) {
        const SourcePathPaintRecord& ra = snapshot.records[valid[positions[a]]];
        const SourcePathPaintRecord& rb = snapshot.records[valid[positions[b]]];
        // Pairs with missing or overlapping bounds belong to the first pass; taking them here as
        // well would duplicate their edges.
        if (!has_bounds(ra) || !has_bounds(rb) || detail::rects_overlap(ra.visual_bounds, rb.visual_bounds)) continue;
        // Two paths may share several fragments, and the set lets only the first of them create
        // the edge.
        if (far_pairs.insert({positions[a], positions[b]}).second) {
          make_edge(valid[positions[a]], valid[positions[b]], snapshot, graph.edges);
        }
      }
    }
  }
  std::sort(graph.edges.begin(), graph.edges.end(), [](const GraphEdge& x, const GraphEdge& y) {
    return std::tie(x.first, x.second, x.reason) < std::tie(y.first, y.second, y.reason);
  });
  return graph;
}

// Vertices reached through dependency edges are searched even when `paths` does not list them.
BiconnectedResult biconnected_components(const std::vector<std::uint64_t>& paths, const std::vector<GraphEdge>& edges) {
  return BiconnectedSearch(edges).run(paths);
}

}  // namespace morvent::conversion::docx
