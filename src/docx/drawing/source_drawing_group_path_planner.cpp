/*
 * Plans drawing units for the eligible painted paths of a page. Records that share a source object
 * or one emitted output are united into atoms; atoms are joined into closures across dependency
 * edges and then across meeting paint ranges; each closure becomes one plan. Atoms, closures and
 * records refer to one another by index, so the snapshot and the atom list must stay unchanged
 * while closures are processed. Problems do not stop the planning: they travel as blocker strings
 * from record to atom to closure to plan. Each closure has to be completed before it is planned.
 */
#include "docx/drawing/source_drawing_group_path_planner.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

#include "docx/drawing/source_drawing_group_children.h"
#include "docx/drawing/source_drawing_group_common.h"
#include "docx/drawing/source_drawing_group_finalization.h"
#include "docx/drawing/source_drawing_group_path_graph.h"
#include "docx/drawing/source_drawing_group_raster_candidates.h"
#include "pdf/source/pdf_source_page_objects.h"

namespace morvent::conversion::docx {

namespace {

using base::PdfSourceObjectType;
using Fragments = std::vector<PathSourceFragmentReference>;

// Marks snapshot records that were not eligible and so belong to no atom.
constexpr std::uint64_t kNoAtom = 0xFFFFFFFFFFFFFFFFull;
constexpr char kGraphIncomplete[] = "closure-path-graph-incomplete";

// Union-find with union by rank and path compression.
class DisjointSet {
 public:
  // Each element starts as the root of its own set.
  explicit DisjointSet(std::size_t size) : parent_(size), rank_(size, 0) {
    for (std::size_t i = 0; i < size; ++i) parent_[i] = i;
  }

  // The first loop finds the root, the second points each element on the way straight at it: a
  // chain 3, 2, 1 ends with both 3 and 2 attached to 1. `x` must be below the constructed size.
  std::uint64_t find(std::uint64_t x) {
    std::uint64_t root = x;
    while (parent_[root] != root) root = parent_[root];
    while (parent_[x] != root) x = std::exchange(parent_[x], root);
    return root;
  }

  // Which of the two roots survives depends on rank, so a root number identifies a set but says
  // nothing about order or the smallest member.
  void unite(std::uint64_t a, std::uint64_t b) {
    a = find(a);
    b = find(b);
    if (a == b) return;
    if (rank_[a] < rank_[b]) std::swap(a, b);
    parent_[b] = a;
    // Height grows only when two equally ranked trees meet. Rank r needs at least 2^r elements, so
    // eight bits are ample.
    if (rank_[a] == rank_[b]) ++rank_[a];
  }

 private:
  std::vector<std::uint64_t> parent_;
  std::vector<std::uint8_t> rank_;
};

// Which eligible records carry a given source fragment.
class EligiblePathFragmentIndex {
 public:
  // The comparator is handed to the map here because its type is a function pointer, which would
  // be null if default-constructed.
  EligiblePathFragmentIndex(const std::vector<std::uint64_t>& paths, const SourcePathPaintSnapshot& snapshot)
      : eligible_(snapshot.records.size(), false), paths_by_fragment_(&fragment_less) {
    for (std::uint64_t index : paths) {
      // Out-of-range indexes are ignored, and repeated ones collapse into one flag.
      if (index < snapshot.records.size()) eligible_[index] = true;
    }
    for (std::uint64_t index = 0; index < eligible_.size(); ++index) {
      if (!eligible_[index]) continue;
      for (const auto& fragment : snapshot.records[index].source_fragments) paths_by_fragment_[fragment].push_back(index);
    }
    for (auto& [fragment, list] : paths_by_fragment_) {
      // A record listing the same fragment twice would otherwise appear twice under it.
      std::sort(list.begin(), list.end());
      list.erase(std::unique(list.begin(), list.end()), list.end());
    }
  }

  bool eligible(std::uint64_t index) const { return index < eligible_.size() && eligible_[index]; }

  // Returns ascending record indexes without duplicates, so the front element is the lowest
  // eligible record. Unknown fragments contribute nothing, and the result may be empty.
  std::vector<std::uint64_t> paths_for(const Fragments& fragments) const {
    std::set<std::uint64_t> found;
    for (const auto& fragment : fragments) {
      const auto entry = paths_by_fragment_.find(fragment);
      if (entry != paths_by_fragment_.end()) found.insert(entry->second.begin(), entry->second.end());
    }
    return {found.begin(), found.end()};
  }

 private:
  std::vector<bool> eligible_;
  std::map<PathSourceFragmentReference, std::vector<std::uint64_t>, decltype(&fragment_less)> paths_by_fragment_;
};

// A group of paint records that has to be planned as one, because they share source objects or are
// drawn by the same output.
struct PathOwnershipAtom {
  // Equals the atom's position in PathOwnershipAtomIndex::atoms.
  std::uint64_t index = 0;
  std::vector<std::uint64_t> paths;
  std::vector<std::uint32_t> source_ids;
  std::vector<std::uint64_t> output_tokens;
  // The two bounds start as an empty range for fold_paint_range to widen with each added record.
  std::uint32_t paint_order_first = base::kNoSourcePaintOrder;
  std::uint32_t paint_order_last = 0;
  // Set at the end of build_atoms, once the blockers from records and outputs have all been
  // gathered.
  bool ready = false;
  std::vector<std::string> blockers;
};

struct PathOwnershipAtomIndex {
  std::vector<PathOwnershipAtom> atoms;
  std::vector<std::uint64_t> atom_of_path;  // per snapshot record
  // An id leads to a single atom, because records sharing a source object were united before atoms
  // were numbered.
  std::unordered_map<std::uint32_t, std::uint64_t> atom_of_source;
};

// Filled in two steps: build_path_closures sets only the atoms, complete_closure derives the
// paths, covered ids and blockers from them.
struct PathClosureResult {
  std::vector<std::uint64_t> atoms;
  std::vector<std::uint64_t> paths;
  std::vector<std::uint32_t> covered_path_ids;
  std::vector<std::string> blockers;
};

// Unites records that share a source object or whose fragments one exact output emits.
void unite_owned_records(DisjointSet& sets, const SourcePathPaintSnapshot& snapshot,
                         const EligiblePathFragmentIndex& fragments, const SourcePageOutputOwnershipState& state) {
  std::unordered_map<std::uint32_t, std::uint64_t> first_with_source;
  for (std::uint64_t index = 0; index < snapshot.records.size(); ++index) {
    if (!fragments.eligible(index)) continue;
    for (std::uint32_t id : snapshot.records[index].source_object_ids) {
      const auto [entry, inserted] = first_with_source.emplace(id, index);
      // Joining each later record to the first one with the same id is enough, as union is
      // transitive.
      if (!inserted) sets.unite(entry->second, index);
    }
  }
  for (const SourceOutputOwnershipRecord& record : state.records) {
    const Fragments* emitted = detail::exact_emitted_path_fragments(record);
    if (emitted == nullptr) continue;
    const std::vector<std::uint64_t> members = fragments.paths_for(*emitted);
    // With no eligible member the loop body does not run, so front() is never called on an empty
    // list.
    for (std::uint64_t member : members) sets.unite(members.front(), member);
  }
}

void add_record_to_atom(PathOwnershipAtom& atom, const SourcePathPaintRecord& record, std::uint64_t index) {
  atom.paths.push_back(index);
  atom.source_ids.insert(atom.source_ids.end(), record.source_object_ids.begin(), record.source_object_ids.end());
  detail::fold_paint_range(atom.paint_order_first, atom.paint_order_last,
                           static_cast<std::uint32_t>(record.paint_order_first),
                           static_cast<std::uint32_t>(record.paint_order_last));
  for (SourcePathPaintBlocker blocker : record.blockers) atom.blockers.emplace_back(source_path_paint_blocker_to_string(blocker));
}

// The tokens of the outputs that own each atom's fragments, with the doubts about them.
void assign_output_tokens(PathOwnershipAtomIndex& atoms, const SourcePathPaintSnapshot& snapshot,
                          const EligiblePathFragmentIndex& fragments, const SourcePageOutputOwnershipState& state) {
  for (const SourceOutputOwnershipRecord& record : state.records) {
    if (const Fragments* emitted = detail::exact_emitted_path_fragments(record)) {
      const std::vector<std::uint64_t> members = fragments.paths_for(*emitted);
      if (members.empty()) continue;
      // Any member would lead to the same atom, since unite_owned_records joined all members of
      // this output. That step must therefore use the same emitted fragments as this one.
      PathOwnershipAtom& atom = atoms.atoms[atoms.atom_of_path[members.front()]];
      atom.output_tokens.push_back(record.token);
      if (!record.exact) atom.blockers.emplace_back("output-ownership-incomplete");
      Fragments reached;
      for (std::uint64_t member : members) {
        const auto& own = snapshot.records[member].source_fragments;
        reached.insert(reached.end(), own.begin(), own.end());
      }
      normalize_fragments(reached);
      Fragments expected = *emitted;
      normalize_fragments(expected);
      // The output has to emit exactly what its member records carry. If it emits {A, B} and the
      // only member carries {A, C}, both the missing B and the extra C make the sets differ.
      if (reached != expected) atom.blockers.emplace_back("output-token-crosses-natural-unit");
      const bool unresolved = std::any_of(record.shape_partitions.begin(), record.shape_partitions.end(),
                                          [](const auto& partition) { return !partition.resolved; });
      if (unresolved) atom.blockers.emplace_back("output-partition-incomplete");
      continue;
    }
    // Here the record has no exactly known emitted path fragments. It united nothing earlier, so
    // its fragments may reach several atoms, and each of them receives the token together with the
    // doubt.
    if (record.fragments.empty()) continue;
    std::set<std::uint64_t> reached_atoms;
    for (std::uint64_t member : fragments.paths_for(record.fragments)) {
      if (atoms.atom_of_path[member] != kNoAtom) reached_atoms.insert(atoms.atom_of_path[member]);
    }
    for (std::uint64_t a : reached_atoms) {
      PathOwnershipAtom& atom = atoms.atoms[a];
      atom.output_tokens.push_back(record.token);
      atom.blockers.emplace_back("output-path-emission-unproven");
      if (!record.exact) atom.blockers.emplace_back("output-ownership-incomplete");
    }
  }
}

PathOwnershipAtomIndex build_atoms(const SourcePathPaintSnapshot& snapshot, const EligiblePathFragmentIndex& fragments,
                                   const SourcePageOutputOwnershipState& state) {
  DisjointSet sets(snapshot.records.size());
  // All unions must be finished before atoms are numbered, because a later union could change the
  // root that identifies an atom.
  unite_owned_records(sets, snapshot, fragments, state);
  PathOwnershipAtomIndex atoms;
  atoms.atom_of_path.assign(snapshot.records.size(), kNoAtom);
  std::unordered_map<std::uint64_t, std::uint64_t> atom_of_root;
  for (std::uint64_t index = 0; index < snapshot.records.size(); ++index) {
    if (!fragments.eligible(index)) continue;
    // The size is read before the insertion, so a new root receives the next free number. Atoms
    // are thus numbered by their lowest record index.
    const auto [entry, inserted] = atom_of_root.emplace(sets.find(index), atoms.atoms.size());
    if (inserted) {
      atoms.atoms.emplace_back();
      atoms.atoms.back().index = entry->second;
    }
    atoms.atom_of_path[index] = entry->second;
    add_record_to_atom(atoms.atoms[entry->second], snapshot.records[index], index);
  }
  // Needs atom_of_path complete, and must precede the loop below, which treats an atom without
  // tokens as blocked.
  assign_output_tokens(atoms, snapshot, fragments, state);
  atoms.atom_of_source.max_load_factor(1.0f);
  for (PathOwnershipAtom& atom : atoms.atoms) {
    detail::normalize_source_ids(atom.source_ids);
    std::sort(atom.output_tokens.begin(), atom.output_tokens.end());
    atom.output_tokens.erase(std::unique(atom.output_tokens.begin(), atom.output_tokens.end()), atom.output_tokens.end());
    if (atom.output_tokens.empty()) atom.blockers.emplace_back("output-token-missing");
    normalize_blockers(atom.blockers);
    atom.ready = atom.blockers.empty();
    for (std::uint32_t id : atom.source_ids) atoms.atom_of_source.emplace(id, atom.index);
  }
  return atoms;
}

// Recomputed from the atoms on each call, so it reflects atoms added to a closure during merging.
std::pair<std::uint32_t, std::uint32_t> closure_range(const PathClosureResult& closure,
                                                      const PathOwnershipAtomIndex& atoms) {
  std::uint32_t first = base::kNoSourcePaintOrder;
  std::uint32_t last = 0;
  for (std::uint64_t a : closure.atoms) {
    detail::fold_paint_range(first, last, atoms.atoms[a].paint_order_first, atoms.atoms[a].paint_order_last);
  }
  return {first, last};
}

// Atoms joined across dependencies, then across overlapping or touching paint ranges.
std::vector<PathClosureResult> build_path_closures(const PathOwnershipAtomIndex& atoms,
                                                   const std::vector<GraphEdge>& edges) {
  DisjointSet sets(atoms.atoms.size());
  for (const GraphEdge& edge : edges) {
    // Edges carry record indexes, not atom indexes, and have to be translated through
    // atom_of_path.
    if (!edge.dependency || edge.first >= atoms.atom_of_path.size() || edge.second >= atoms.atom_of_path.size()) continue;
    const std::uint64_t a = atoms.atom_of_path[edge.first];
    const std::uint64_t b = atoms.atom_of_path[edge.second];
    if (a != kNoAtom && b != kNoAtom) sets.unite(a, b);
  }
  std::map<std::uint64_t, std::vector<std::uint64_t>> by_root;
  for (std::uint64_t a = 0; a < atoms.atoms.size(); ++a) by_root[sets.find(a)].push_back(a);
  std::vector<PathClosureResult> closures;
  for (auto& [root, members] : by_root) closures.push_back({std::move(members), {}, {}, {}});
  // Ascending ranges let the merge below compare each closure with the last merged one only.
  std::sort(closures.begin(), closures.end(), [&atoms](const PathClosureResult& x, const PathClosureResult& y) {
    return closure_range(x, atoms) < closure_range(y, atoms);
  });
  std::vector<PathClosureResult> merged;
  for (PathClosureResult& closure : closures) {
    // Paint orders are inclusive, so ranges merge when they share one: [1, 4] and [4, 6] join, [1,
    // 4] and [5, 8] stay apart. After [1, 9], both [2, 3] and [5, 6] are absorbed, because the
    // last range is the union of its atoms.
    if (merged.empty() || closure_range(merged.back(), atoms).second < closure_range(closure, atoms).first) {
      merged.push_back(std::move(closure));
      continue;
    }
    auto& list = merged.back().atoms;
    list.insert(list.end(), closure.atoms.begin(), closure.atoms.end());
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
  }
  return merged;
}

// Whether every id of the atom lies under one top-level form, answered through `form`.
bool single_form_scope(const PathOwnershipAtom& atom, const SourceRecordMap& map, std::uint32_t& form) {
  // An atom without source ids proves no scope, and `form` keeps the caller's value.
  if (atom.source_ids.empty()) return false;
  form = detail::top_level_form_ancestor(atom.source_ids.front(), map);
  return std::all_of(atom.source_ids.begin(), atom.source_ids.end(),
                     [&](std::uint32_t id) { return detail::top_level_form_ancestor(id, map) == form; });
}

// Looks at the page objects painted between the closure's first and last order, both included.
// Anything there that is not accounted for would have its place in the paint order disturbed by
// drawing the closure as one unit, so it becomes a blocker.
void add_barriers(PathClosureResult& closure, std::uint32_t first, std::uint32_t last,
                  const PathOwnershipAtomIndex& atoms, const SourcePathPaintSnapshot& snapshot,
                  const base::PdfSourcePageObjects& index) {
  const auto& dropped = snapshot.dropped_invisible_source_ids;
  const auto& clipped = snapshot.clipped_out_source_ids;
  for (const base::PdfSourceObjectRecord& record : index.records) {
    // Forms are skipped as containers, and objects without a paint order have no place in the
    // range.
    if (record.type == PdfSourceObjectType::kForm || record.paint_order == base::kNoSourcePaintOrder ||
        record.paint_order < first || record.paint_order > last) {
      continue;
    }
    if (record.type == PdfSourceObjectType::kText) {
      closure.blockers.emplace_back("closure-text-barrier");
    } else if (record.type != PdfSourceObjectType::kPath) {
      closure.blockers.emplace_back("closure-graphic-barrier");
    } else if (atoms.atom_of_source.contains(record.source_id)) {
      continue;
    } else if (std::binary_search(dropped.begin(), dropped.end(), record.source_id) ||
               std::binary_search(clipped.begin(), clipped.end(), record.source_id)) {
      // The path was dropped as invisible or clipped out, so it does not block the closure; its id
      // is kept and reaches the plan through absorbed_path_ids.
      closure.covered_path_ids.push_back(record.source_id);
    } else {
      closure.blockers.emplace_back("closure-path-atom-missing");
    }
  }
}

void complete_closure(PathClosureResult& closure, const PathOwnershipAtomIndex& atoms,
                      const SourcePathPaintSnapshot& snapshot, const base::PdfSourcePageObjects& index,
                      const SourceRecordMap& map) {
  const auto [first, last] = closure_range(closure, atoms);
  std::uint32_t scope = 0;
  // build_path_closures makes no closure without atoms, so front() is valid. The lead atom's form
  // is the scope the others are measured against.
  const PathOwnershipAtom& lead = atoms.atoms[closure.atoms.front()];
  if (!single_form_scope(lead, map, scope)) closure.blockers.emplace_back("closure-form-scope-ambiguous");
  if (lead.source_ids.empty()) scope = 0;
  for (std::uint64_t a : closure.atoms) {
    const PathOwnershipAtom& atom = atoms.atoms[a];
    closure.paths.insert(closure.paths.end(), atom.paths.begin(), atom.paths.end());
    if (!atom.ready) {
      closure.blockers.emplace_back("closure-atom-incomplete");
      // The prefix keeps the origin readable: "output-token-missing" on an atom becomes
      // "closure-atom-output-token-missing" on the closure.
      for (const std::string& blocker : atom.blockers) closure.blockers.push_back("closure-atom-" + blocker);
    }
    std::uint32_t form = 0;
    // The lead atom passes through this test too, so one spanning several forms reports both the
    // ambiguous and the crossing blocker.
    if (!single_form_scope(atom, map, form) || form != scope) closure.blockers.emplace_back("closure-form-scope-crossing");
  }
  add_barriers(closure, first, last, atoms, snapshot, index);
  std::sort(closure.paths.begin(), closure.paths.end());
  closure.paths.erase(std::unique(closure.paths.begin(), closure.paths.end()), closure.paths.end());
  detail::normalize_source_ids(closure.covered_path_ids);
  normalize_blockers(closure.blockers);
}

// Dereferences the input pointers without a test; the public entry point has checked them.
SourceDrawingGroupPlan plan_closure(const PathClosureResult& closure, const SourceDrawingCompileInput& input,
                                    const DmlOutputShapeIndex& output_shapes, const PathGraph& graph,
                                    SourceDrawingPathClaimCache& claims) {
  const SourcePathPaintSnapshot& snapshot = *input.paint_snapshot;
  const SourcePageOutputOwnershipState& state = *input.ownership_state;
  SourceDrawingGroupPlan plan;
  plan.blockers = closure.blockers;
  // A missing edge could hide a dependency, so the plan is blocked and the raster search below,
  // which relies on the edges, is left out.
  if (!graph.complete) plan.blockers.emplace_back(kGraphIncomplete);
  plan.absorbed_path_ids = closure.covered_path_ids;
  plan.unit_kind = closure.paths.size() == 1 ? SourceDrawingUnitKind::kSinglePathSource
                                             : SourceDrawingUnitKind::kPathDependencyComponent;
  std::set<std::uint64_t> rasterised;
  if (graph.complete) {
    RasterCandidateComponents rasters =
        raster_candidate_components(closure.paths, graph.edges, snapshot, state, *input.object_index, claims);
    for (std::size_t k = 0; k < rasters.children.size(); ++k) {
      SourceDrawingChildPlan& child = rasters.children[k];
      child.id = "raster-component-" + std::to_string(k);
      // Collected before the editable children are appended, so that step knows which records a
      // raster child already takes.
      rasterised.insert(child.paint_record_indices.begin(), child.paint_record_indices.end());
      plan.children.push_back(std::move(child));
    }
  }
  // Starts at the number of raster children already in the plan.
  std::uint64_t counter = plan.children.size();
  append_editable_output_shape_children(closure.paths, rasterised, snapshot, state, claims, plan.children, counter);
  coalesce_editable_children_in_output_order(plan.children, snapshot, output_shapes);
  finalize_group(plan, *input.object_index, state);
  // Nothing above sets plan.source_ids directly, so the id has to be formed after finalize_group
  // has worked on the plan.
  plan.id = stable_unit_id(input.page_number, plan.unit_kind, plan.source_ids);
  return plan;
}

}  // namespace

SourceDrawingPathPlanResult plan_source_drawing_group_path_units(const SourceDrawingCompileInput& input,
                                                                 const DmlOutputShapeIndex& output_shapes,
                                                                 const std::vector<std::uint64_t>& paths,
                                                                 SourceDrawingPathClaimCache& claims) {
  // Missing inputs and an invalid object index give an empty result with no blocker, the same
  // answer as a page without eligible paths.
  if (input.object_index == nullptr || input.paint_snapshot == nullptr || input.ownership_state == nullptr ||
      !input.object_index->valid) {
    return {};
  }
  const SourcePathPaintSnapshot& snapshot = *input.paint_snapshot;
  const SourceRecordMap map = detail::record_map(*input.object_index);
  // An incomplete graph does not end the planning: closures are still built from the edges found,
  // and each plan then carries the graph blocker.
  const PathGraph graph = build_path_graph(paths, snapshot);
  const EligiblePathFragmentIndex fragments(paths, snapshot);
  const PathOwnershipAtomIndex atoms = build_atoms(snapshot, fragments, *input.ownership_state);
  std::vector<PathClosureResult> closures = build_path_closures(atoms, graph.edges);
  SourceDrawingPathPlanResult plans;
  plans.reserve(closures.size());
  for (PathClosureResult& closure : closures) {
    complete_closure(closure, atoms, snapshot, *input.object_index, map);
    // The claim cache is shared by all closures and must have been built on the same snapshot and
    // ownership state as `input`, since both are addressed by the same record indexes.
    plans.push_back(plan_closure(closure, input, output_shapes, graph, claims));
  }
  return plans;
}

}  // namespace morvent::conversion::docx
