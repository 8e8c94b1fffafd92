/*
 * Finds sets of paint records that can be replaced by one raster child each. The dependency graph
 * is cut into biconnected components, then into paint-order segments and connected pieces, and
 * RasterClosure grows a piece until it shares no source, output shape or related paint range with
 * a record outside it. Overlapping results are merged and closed again under a budget of closures.
 * What settles is dropped if it may cover visible text or does not own complete output shapes.
 * Record numbers serve as graph vertices and as indexes into the snapshot.
 */
#include "docx/drawing/source_drawing_group_raster_candidates.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "docx/drawing/source_drawing_group_children.h"
#include "docx/drawing/source_drawing_group_common.h"
#include "pdf/source/pdf_source_page_objects.h"

namespace morvent::conversion::docx {

namespace {

using Adjacency = std::unordered_map<std::uint64_t, std::vector<std::uint64_t>>;

// Records joined by an edge that is a dependency (`dependencies_only`) or also of unknown relation.
Adjacency adjacency(const std::vector<GraphEdge>& edges, bool dependencies_only) {
  // Edges are entered in both directions, so the lookup is undirected. A record without a joining
  // edge has no entry, which is why readers use find and treat a miss as no neighbours.
  Adjacency related;
  for (const GraphEdge& edge : edges) {
    const bool joins = edge.dependency || (!dependencies_only && edge.relation == SourcePathSupportRelation::kUnknown);
    if (!joins) continue;
    related[edge.first].push_back(edge.second);
    related[edge.second].push_back(edge.first);
  }
  return related;
}

bool related_to_any(const Adjacency& related, std::uint64_t path, const std::set<std::uint64_t>& members) {
  const auto found = related.find(path);
  if (found == related.end()) return false;
  return std::any_of(found->second.begin(), found->second.end(),
                     [&members](std::uint64_t other) { return members.contains(other); });
}

// Narrowed to 32 bits to match the paint range bounds and the cut list that these values are
// compared with.
std::uint32_t first_order(const SourcePathPaintRecord& record) {
  return static_cast<std::uint32_t>(record.paint_order_first);
}
std::uint32_t last_order(const SourcePathPaintRecord& record) {
  return static_cast<std::uint32_t>(record.paint_order_last);
}

// One closure computation over a fixed candidate list and its related-path lookup.
class RasterClosure {
 public:
  // Holds references to its arguments, so the candidate list, the lookup and the cache must
  // outlive the object.
  RasterClosure(const std::vector<std::uint64_t>& candidates, const SourcePathPaintSnapshot& snapshot,
                const SourcePageOutputOwnershipState& state, const Adjacency& related,
                SourceDrawingPathClaimCache& claims)
      : candidates_(candidates), snapshot_(snapshot), state_(state), related_(related), claims_(claims) {}

  // Runs the three passes until a whole round adds nothing. Members come from a fixed list and are
  // not removed, so the loop ends. From {4, 5}, record 9 may join by a source shared with 5 and
  // record 11 by a shape shared with 9; the next round finds nothing, and the paths are {4, 5, 9,
  // 11}.
  RasterOwnershipClosure close(const std::vector<std::uint64_t>& component) const {
    std::set<std::uint64_t> members(component.begin(), component.end());
    RasterOwnershipClosure result;
    // An empty component fails at once: both flags are false, the loop is skipped and the paths
    // stay empty.
    result.sources_closed = result.claims_complete = !members.empty();
    while (result.sources_closed && result.claims_complete) {
      bool changed = false;
      if (!source_pass(members, changed)) {
        result.sources_closed = false;
        break;
      }
      if (!claim_pass(members, changed)) {
        result.claims_complete = false;
        break;
      }
      range_pass(members, changed);
      if (!changed) break;
    }
    // The paths are filled in after a failure too and then hold the members reached so far, so
    // callers must read both flags first. Coming from a set, they are sorted and free of repeats.
    result.paths.assign(members.begin(), members.end());
    if (result.sources_closed && result.claims_complete) {
      std::vector<SourceDrawingGeometryClaim> all;
      for (std::uint64_t member : result.paths) {
        const auto& claims = claims_.claims_for(member);
        all.insert(all.end(), claims.begin(), claims.end());
      }
      // Having a claim on a shape is not enough; the members' claims together must cover it
      // completely, which can be judged only once the set has stopped growing.
      result.claims_complete = claims_cover_complete_output_shapes(all, state_);
    }
    return result;
  }

 private:
  bool in_snapshot(std::uint64_t index) const { return index < snapshot_.records.size(); }

  bool source_pass(std::set<std::uint64_t>& members, bool& changed) const {
    std::vector<std::uint32_t> ids;
    for (std::uint64_t member : members) {
      // A member without source ids could not be tested for shared sources, so the closure fails
      // instead of guessing.
      if (!in_snapshot(member) || snapshot_.records[member].source_object_ids.empty()) return false;
      const auto& own = snapshot_.records[member].source_object_ids;
      ids.insert(ids.end(), own.begin(), own.end());
    }
    // The binary search below needs the ids in sorted order. They are gathered before the loop, so
    // a record that shares a source just with a newcomer joins in the next round.
    detail::normalize_source_ids(ids);
    for (std::uint64_t candidate : candidates_) {
      if (members.contains(candidate)) continue;
      if (!in_snapshot(candidate)) return false;
      const auto& own = snapshot_.records[candidate].source_object_ids;
      const bool shares = std::any_of(own.begin(), own.end(),
                                      [&ids](std::uint32_t id) { return std::binary_search(ids.begin(), ids.end(), id); });
      // The insert stands left of the or, so it runs even when changed is already true; the other
      // way round it would be skipped after the first addition.
      if (shares) changed = members.insert(candidate).second || changed;
    }
    return true;
  }

  bool claim_pass(std::set<std::uint64_t>& members, bool& changed) const {
    std::set<OutputShapeKey> keys;
    for (std::uint64_t member : members) {
      // One blocked member spoils the whole set, since its claims cannot be relied on.
      if (!claims_.blockers_for(member).empty()) return false;
      for (const OutputShapeKey& key : output_shape_keys(claims_.claims_for(member))) keys.insert(key);
    }
    if (keys.empty()) return false;
    for (std::uint64_t candidate : candidates_) {
      if (members.contains(candidate)) continue;
      if (!in_snapshot(candidate)) return false;
      const auto& claims = claims_.claims_for(candidate);
      const bool touches = std::any_of(claims.begin(), claims.end(), [&keys](const SourceDrawingGeometryClaim& claim) {
        return keys.contains(output_shape_key(claim));
      });
      if (!touches) continue;
      // A blocked candidate matters only if it touches a shape of the set. It can then be neither
      // taken in nor left out, so the closure fails.
      if (!claims_.blockers_for(candidate).empty()) return false;
      changed = members.insert(candidate).second || changed;
    }
    return true;
  }

  // Reads the snapshot by member without a range test, so it must run after the other two passes,
  // which let in only records that the snapshot holds.
  void range_pass(std::set<std::uint64_t>& members, bool& changed) const {
    // Starts as an empty range, which the first member replaces.
    std::uint32_t first = base::kNoSourcePaintOrder;
    std::uint32_t last = 0;
    for (std::uint64_t member : members) {
      detail::fold_paint_range(first, last, first_order(snapshot_.records[member]), last_order(snapshot_.records[member]));
    }
    for (std::uint64_t candidate : candidates_) {
      if (members.contains(candidate) || !in_snapshot(candidate)) continue;
      const SourcePathPaintRecord& record = snapshot_.records[candidate];
      // Members painted at 10 to 12 and 20 to 21 span 10 to 21. A candidate at 15 joins if it is
      // related to a member, while one at 22 stays out. The range is not widened during the loop;
      // newcomers count in the next round.
      if (last_order(record) < first || first_order(record) > last) continue;
      if (related_to_any(related_, candidate, members)) changed = members.insert(candidate).second || changed;
    }
  }

  const std::vector<std::uint64_t>& candidates_;
  const SourcePathPaintSnapshot& snapshot_;
  const SourcePageOutputOwnershipState& state_;
  const Adjacency& related_;
  SourceDrawingPathClaimCache& claims_;
};

// The connected pieces of one segment of interior vertices over the dependency edges.
std::vector<std::vector<std::uint64_t>> segment_components(const std::vector<std::uint64_t>& segment,
                                                           const Adjacency& dependencies) {
  const std::unordered_set<std::uint64_t> inside(segment.begin(), segment.end());
  std::unordered_set<std::uint64_t> visited;
  std::vector<std::vector<std::uint64_t>> pieces;
  for (std::uint64_t start : segment) {
    // Vertices are marked when pushed, so a vertex with several neighbours in the piece enters the
    // stack once.
    if (!visited.insert(start).second) continue;
    std::vector<std::uint64_t> piece;
    std::vector<std::uint64_t> stack{start};
    while (!stack.empty()) {
      const std::uint64_t v = stack.back();
      stack.pop_back();
      piece.push_back(v);
      const auto found = dependencies.find(v);
      if (found == dependencies.end()) continue;
      for (std::uint64_t w : found->second) {
        // Links through a vertex outside the segment do not count. With edges 2-5, 5-7 and 7-8,
        // the segment {2, 5, 8} splits into {2, 5} and {8}.
        if (inside.contains(w) && visited.insert(w).second) stack.push_back(w);
      }
    }
    std::sort(piece.begin(), piece.end());
    pieces.push_back(std::move(piece));
  }
  return pieces;
}

// Interior vertices of a biconnected component filed by the cut points' paint orders.
std::map<std::size_t, std::vector<std::uint64_t>> component_segments(const std::vector<std::uint64_t>& component,
                                                                     const BiconnectedResult& biconnected,
                                                                     const Adjacency& dependencies,
                                                                     const SourcePathPaintSnapshot& snapshot) {
  std::vector<std::uint64_t> interior;
  for (std::uint64_t v : component) {
    if (!biconnected.articulation_points.contains(v)) interior.push_back(v);
  }
  std::map<std::size_t, std::vector<std::uint64_t>> segments;
  // One interior vertex cannot form a candidate of two records, so the cut points need not be
  // gathered.
  if (interior.size() < 2) return segments;
  const std::set<std::uint64_t> interior_set(interior.begin(), interior.end());
  std::vector<std::uint32_t> cuts;
  for (std::uint64_t a : biconnected.articulation_points) {
    // Cut points count only if a dependency ties them to this component's interior; others would
    // split it without cause.
    if (related_to_any(dependencies, a, interior_set) && a < snapshot.records.size()) {
      cuts.push_back(first_order(snapshot.records[a]));
    }
  }
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  for (std::uint64_t u : interior) {
    if (u >= snapshot.records.size()) continue;
    const std::uint32_t first = first_order(snapshot.records[u]);
    const std::uint32_t last = last_order(snapshot.records[u]);
    const bool cut = std::any_of(cuts.begin(), cuts.end(), [&](std::uint32_t c) { return first <= c && c <= last; });
    // A record whose paint range contains a cut lies on neither side of it and is left out of the
    // segments.
    if (cut) continue;
    // The key is the number of cuts at or below the first order. With cuts 10 and 20, orders 3 to
    // 5 go to segment 0, 12 to 14 to segment 1 and 25 to 30 to segment 2, while 8 to 11 was
    // dropped above.
    segments[static_cast<std::size_t>(std::upper_bound(cuts.begin(), cuts.end(), first) - cuts.begin())].push_back(u);
  }
  return segments;
}

// The second list must be sorted for the binary search; paths from a closure or a set union are.
bool share_a_record(const std::vector<std::uint64_t>& a, const std::vector<std::uint64_t>& b) {
  return std::any_of(a.begin(), a.end(), [&b](std::uint64_t x) { return std::binary_search(b.begin(), b.end(), x); });
}

// Merges overlapping candidates and closes each again until nothing changes; false when the
// budget of closures ran out (the candidates are then not settled).
bool settle_candidates(std::vector<std::vector<std::uint64_t>>& candidates, const RasterClosure& closure,
                       std::uint64_t& budget) {
  // Overlaps are merged away before a closure is paid for, and a change of either sort starts the
  // loop again. On success the candidates share no record and each equals its own closure.
  for (;;) {
    bool merged = false;
    for (std::size_t i = 0; i < candidates.size() && !merged; ++i) {
      for (std::size_t j = i + 1; j < candidates.size() && !merged; ++j) {
        if (!share_a_record(candidates[i], candidates[j])) continue;
        std::vector<std::uint64_t> united;
        std::set_union(candidates[i].begin(), candidates[i].end(), candidates[j].begin(), candidates[j].end(),
                       std::back_inserter(united));
        candidates[i] = std::move(united);
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(j));
        merged = true;
      }
    }
    if (merged) continue;
    bool changed = false;
    for (std::size_t i = 0; i < candidates.size() && !changed; ++i) {
      // The last round closes every remaining candidate once, so three settled candidates need at
      // least three closures left at that point.
      if (budget == 0) return false;
      --budget;
      RasterOwnershipClosure closed = closure.close(candidates[i]);
      if (!closed.sources_closed || !closed.claims_complete) {
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
        // A candidate that no longer closes is removed whole and not cut back to its earlier
        // parts.
        changed = true;
      } else if (closed.paths != candidates[i]) {
        candidates[i] = std::move(closed.paths);
        changed = true;
      }
    }
    if (!changed) return true;
  }
}

// Fails on an empty candidate and on a member with incomplete bounds, because a box that is too
// small could hide an overlap with text.
bool candidate_box(const std::vector<std::uint64_t>& candidate, const SourcePathPaintSnapshot& snapshot,
                   base::PdfSourceObjectBBox& box) {
  bool seen = false;
  for (std::uint64_t member : candidate) {
    if (member >= snapshot.records.size() || !snapshot.records[member].visual_bounds_complete) return false;
    if (!detail::extend_bbox(box, detail::to_source_bbox(snapshot.records[member].visual_bounds), seen)) return false;
  }
  return seen;
}

bool may_overlap_visible_text(const base::PdfSourceObjectBBox& box, const base::PdfSourcePageObjects& index) {
  return std::any_of(index.records.begin(), index.records.end(), [&box](const base::PdfSourceObjectRecord& record) {
    return record.type == base::PdfSourceObjectType::kText &&
           base::PdfSourcePageObjects::has_flag(record, base::PdfSourceObjectFlag::kVisibleText) &&
           source_bboxes_may_overlap(box, record.bbox);
  });
}

}  // namespace

RasterOwnershipClosure close_component_under_raster_ownership(const std::vector<std::uint64_t>& component,
                                                              const std::vector<std::uint64_t>& candidates,
                                                              const SourcePathPaintSnapshot& snapshot,
                                                              const SourcePageOutputOwnershipState& state,
                                                              const std::vector<GraphEdge>& edges,
                                                              SourceDrawingPathClaimCache& claims) {
  // Edges of unknown relation count as related here, so a doubtful neighbour inside the paint
  // range is drawn in and not left behind.
  const Adjacency related = adjacency(edges, false);
  return RasterClosure(candidates, snapshot, state, related, claims).close(component);
}

RasterCandidateComponents raster_candidate_components(const std::vector<std::uint64_t>& paths,
                                                      const std::vector<GraphEdge>& edges,
                                                      const SourcePathPaintSnapshot& snapshot,
                                                      const SourcePageOutputOwnershipState& state,
                                                      const base::PdfSourcePageObjects& index,
                                                      SourceDrawingPathClaimCache& claims,
                                                      std::uint64_t settle_budget) {
  const BiconnectedResult biconnected = biconnected_components(paths, edges);
  const Adjacency dependencies = adjacency(edges, true);
  const Adjacency related = adjacency(edges, false);
  // The closure draws on the full path list, so it may bring back cut points and records from
  // other segments that the split had set apart.
  const RasterClosure closure(paths, snapshot, state, related, claims);
  std::vector<std::vector<std::uint64_t>> candidates;
  for (const std::vector<std::uint64_t>& component : biconnected.components) {
    for (const auto& [number, segment] : component_segments(component, biconnected, dependencies, snapshot)) {
      for (const std::vector<std::uint64_t>& piece : segment_components(segment, dependencies)) {
        if (piece.size() < 2) continue;
        // Closures made here and in settle_candidates share one budget. With 5 to spend, three
        // pieces leave 2 for settling. Running out gives an empty result, not a partial one.
        if (settle_budget == 0) return {};
        --settle_budget;
        RasterOwnershipClosure closed = closure.close(piece);
        if (closed.sources_closed && closed.claims_complete &&
            std::find(candidates.begin(), candidates.end(), closed.paths) == candidates.end()) {
          candidates.push_back(std::move(closed.paths));
        }
      }
    }
  }
  // Unsettled candidates may still overlap or be open, so none of them is used.
  if (!settle_candidates(candidates, closure, settle_budget)) return {};
  RasterCandidateComponents result;
  for (const std::vector<std::uint64_t>& candidate : candidates) {
    base::PdfSourceObjectBBox box;
    if (!candidate_box(candidate, snapshot, box) || may_overlap_visible_text(box, index)) continue;
    // The suffix counts accepted children, so a rejected candidate leaves no gap: the next one
    // tried gets the same number.
    SourceDrawingChildPlan child = make_path_child(candidate, snapshot, state, claims,
                                                   "raster-component-" + std::to_string(result.children.size()), true);
    // Tests the claims that the finished child carries, and keeps it only if it is marked
    // multi_shape.
    if (!child.geometry_claims.empty() && claims_cover_complete_output_shapes(child.geometry_claims, state) &&
        child.multi_shape) {
      result.children.push_back(std::move(child));
    }
  }
  return result;
}

}  // namespace morvent::conversion::docx
