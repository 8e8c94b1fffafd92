/*
 * Tracks which source objects each path came from while paths are merged, numbered and dropped. A
 * path holds either a direct reference (source id with fragment index and count), a ledger entry
 * id standing for several sources, or neither once it is lost. Merging moves paths from the first
 * form to the second, or to the third when the ledger gives no entry. Finalizing then numbers the
 * fragments over the whole page, and the summaries check whether the fragments of each source are
 * all there. Both path lists are walked in one fixed order, on which the numbering depends.
 */
#include "pdf/paths/path_provenance.h"

#include <algorithm>
#include <set>
#include <unordered_map>

namespace morvent::base {
namespace {

using nimbel::common::PathComponents;
using nimbel::common::PathObject;

// Stands for "no paint order" and is rejected even when the path's has_source_paint_order flag is
// set.
constexpr std::uint32_t kUnsetOrder = 0xFFFFFFFFu;

// Holds for a numbered fragment of one source without a ledger entry. A path not yet numbered has
// count 0 and fails, so two such pieces of the same source take the ledger route when merged.
bool is_plain_reference(const PathObject& path) {
  return path.source_object_id != 0 && !path.has_composite_provenance &&
         path.source_lineage_entry_id == 0 && path.source_fragment_count != 0 &&
         path.source_fragment_index < path.source_fragment_count;
}

bool is_single_source(const PathObject& path) {
  return path.source_object_id != 0 && !path.has_composite_provenance;
}

// The composite flag alone does not mean lost, since merged paths carry it too; a lost path has
// the flag and entry id 0. Callers that still need the sources or the entry id must read them
// before this call.
void mark_lost(PathObject& path) {
  path.source_fragment_index = 0;
  path.source_fragment_count = 0;
  path.source_lineage_entry_id = 0;
  path.has_composite_provenance = true;
}

bool has_valid_paint_order(const PathObject& path) {
  return path.has_source_paint_order && path.source_paint_order_first != kUnsetOrder &&
         path.source_paint_order_last != kUnsetOrder;
}

// Two known ranges become the range spanning both, so 3..5 and 9..9 give 3..9. If either is
// unknown the result is unknown, and later merges into the target cannot bring it back.
void combine_paint_order(PathObject& target, const PathObject& other) {
  if (has_valid_paint_order(target) && has_valid_paint_order(other)) {
    target.source_paint_order_first =
        std::min(target.source_paint_order_first, other.source_paint_order_first);
    target.source_paint_order_last =
        std::max(target.source_paint_order_last, other.source_paint_order_last);
    return;
  }
  target.source_paint_order_first = kUnsetOrder;
  target.source_paint_order_last = kUnsetOrder;
  target.has_source_paint_order = false;
}

// A lost path keeps its old source id, but that id no longer names its source.
std::uint32_t parent_source_id(const PathObject& path) {
  return path.has_composite_provenance ? 0 : path.source_object_id;
}

// Non-line paths come first, then line segments. finalize_semantic_fragment_ids matches two walks
// by position, so the order must be the same in each walk.
template <typename Components, typename Visit>
void for_each_path(Components& components, Visit visit) {
  for (auto& path : components.non_line_paths) visit(path);
  for (auto& path : components.line_segments) visit(path);
}

// Totals need a full pass before the first path can be numbered. Paths of sources 7, 7, 9 become 0
// of 2, 1 of 2 and 0 of 1. Merged and lost paths get 0 of 0, while their ledger entry id stays
// untouched.
void number_fragments(const std::vector<PathObject*>& paths) {
  std::unordered_map<std::uint32_t, std::uint32_t> totals;
  for (const PathObject* path : paths) {
    if (is_single_source(*path)) ++totals[path->source_object_id];
  }
  std::unordered_map<std::uint32_t, std::uint32_t> next;
  for (PathObject* path : paths) {
    if (is_single_source(*path)) {
      path->source_fragment_index = next[path->source_object_id]++;
      path->source_fragment_count = totals[path->source_object_id];
    } else {
      path->source_fragment_index = 0;
      path->source_fragment_count = 0;
    }
  }
}

// Accumulates references per source before the summaries are closed.
struct SummaryBuilder {
  PathSourceFragmentSummaries summaries;
  std::map<std::uint32_t, std::set<std::uint32_t>> counts_seen;

  void count(const PathSourceFragmentReference& reference, bool consistent) {
    PathSourceFragmentSummary& summary = summaries[reference.source_object_id];
    summary.source_object_id = reference.source_object_id;
    ++summary.reference_count;
    summary.fragment_indices.push_back(reference.fragment_index);
    counts_seen[reference.source_object_id].insert(reference.fragment_count);
    if (!consistent || !reference.valid()) summary.inconsistent = true;
  }

  // Enters a source known only by id, with no fragment reference. As no count is recorded for it,
  // close() finds no agreed total and cannot call it complete.
  void mark_inconsistent(std::uint32_t source_id) {
    PathSourceFragmentSummary& summary = summaries[source_id];
    summary.source_object_id = source_id;
    summary.inconsistent = true;
  }

  // Sorts and checks each source's indices; a repeated index or differing counts make the source
  // inconsistent. Indices 0 and 2 of 3 are consistent but not complete, because one fragment is
  // absent. Call it once, as it empties the builder.
  PathSourceFragmentSummaries close() {
    for (auto& [source_id, summary] : summaries) {
      std::vector<std::uint32_t>& indices = summary.fragment_indices;
      std::sort(indices.begin(), indices.end());
      const auto unique_end = std::unique(indices.begin(), indices.end());
      if (unique_end != indices.end()) summary.inconsistent = true;
      indices.erase(unique_end, indices.end());
      const std::set<std::uint32_t>& counts = counts_seen[source_id];
      // A single agreed count of 0 means the paths were never numbered, so it does not serve as a
      // total.
      if (counts.size() == 1 && *counts.begin() != 0) {
        summary.fragment_count = *counts.begin();
      } else {
        summary.inconsistent = true;
      }
      summary.complete = source_id != 0 && !summary.inconsistent &&
                         indices.size() == summary.fragment_count &&
                         summary.reference_count == summary.fragment_count;
      // Matching sizes do not prove the numbering; the sorted indices must be exactly 0 to n-1.
      for (std::size_t k = 0; summary.complete && k < indices.size(); ++k) {
        summary.complete = indices[k] == k;
      }
    }
    // A member is not moved implicitly on return, so without std::move the whole map would be
    // copied.
    return std::move(summaries);
  }
};

// Works without the ledger: a merged path, whose own id is 0, is counted under key 0, and a lost
// path marks the old id it still holds as inconsistent.
void count_own_fields(SummaryBuilder& builder, const PathObject& path) {
  const bool consistent = path.source_object_id != 0 && !path.has_composite_provenance;
  builder.count({path.source_object_id, path.source_fragment_index, path.source_fragment_count},
                consistent);
}

}  // namespace

std::vector<std::uint32_t> PathProvenance::path_source_ids(const PathObject& path,
                                                           const PathSourceLineageLedger* ledger) {
  // The entry goes first because a merged path's own id is 0. Without a ledger such a path yields
  // no sources, as its composite flag also fails the test below.
  if (ledger != nullptr && path.source_lineage_entry_id != 0) {
    return ledger->resolve_source_ids(path.source_lineage_entry_id);
  }
  if (is_single_source(path)) return {path.source_object_id};
  return {};
}

bool PathProvenance::combine_source_provenance(PathObject& target, const PathObject& other,
                                               PathSourceLineageLedger* ledger,
                                               LostSourceIds* lost) {
  // Paint order is combined whatever becomes of the sources, so a lost path can still have a valid
  // range.
  combine_paint_order(target, other);
  if (is_plain_reference(target) && is_plain_reference(other) &&
      target.source_object_id == other.source_object_id) {
    // Fragments 2 of 5 and 4 of 5 of the same source become 2 of 5. This leaves gaps in the
    // numbering until the fragments are numbered again.
    target.source_fragment_index =
        std::min(target.source_fragment_index, other.source_fragment_index);
    target.source_fragment_count =
        std::max(target.source_fragment_count, other.source_fragment_count);
    return true;
  }
  if (ledger != nullptr) {
    const std::uint32_t entry_id =
        ledger->append_merge(parent_source_id(target), target.source_lineage_entry_id,
                             parent_source_id(other), other.source_lineage_entry_id);
    // Entry id 0 means the ledger recorded nothing, and the merge falls through to the lost case.
    if (entry_id != 0) {
      target.source_object_id = 0;
      target.source_fragment_index = 0;
      target.source_fragment_count = 0;
      target.source_lineage_entry_id = entry_id;
      target.has_composite_provenance = true;
      return true;
    }
  }
  // The ids must be collected before mark_lost, which clears the entry id and sets the composite
  // flag, after which the target would name no sources.
  if (lost != nullptr) {
    for (const std::uint32_t id : path_source_ids(target, ledger)) lost->insert(id);
    for (const std::uint32_t id : path_source_ids(other, ledger)) lost->insert(id);
  }
  mark_lost(target);
  return false;
}

void PathProvenance::assign_semantic_fragment_ids(std::vector<PathObject>& paths) {
  std::vector<PathObject*> pointers;
  pointers.reserve(paths.size());
  for (PathObject& path : paths) pointers.push_back(&path);
  number_fragments(pointers);
}

void PathProvenance::assign_semantic_fragment_ids(PathComponents& components) {
  std::vector<PathObject*> pointers;
  for_each_path(components, [&](PathObject& path) { pointers.push_back(&path); });
  number_fragments(pointers);
}

// Counts the fragments of each source first, then hands out indices in the same walk order. With
// path A from source 7 and path B merged from 7 and 9, A becomes 0 of 2 for source 7, and B's
// entry lists 1 of 2 for 7 and 0 of 1 for 9.
void PathProvenance::finalize_semantic_fragment_ids(PathComponents& components,
                                                    PathSourceLineageLedger& ledger) {
  std::vector<std::vector<std::uint32_t>> ids_per_path;
  std::unordered_map<std::uint32_t, std::uint32_t> totals;
  for_each_path(components, [&](const PathObject& path) {
    ids_per_path.push_back(path_source_ids(path, &ledger));
    for (const std::uint32_t id : ids_per_path.back()) ++totals[id];
  });
  std::unordered_map<std::uint32_t, std::uint32_t> next;
  std::size_t k = 0;
  for_each_path(components, [&](PathObject& path) {
    const std::vector<std::uint32_t>& ids = ids_per_path[k++];
    if (ids.empty()) {
      mark_lost(path);
    } else if (ids.size() == 1 && path.source_lineage_entry_id == 0) {
      path.source_object_id = ids.front();
      path.source_fragment_index = next[ids.front()]++;
      path.source_fragment_count = totals[ids.front()];
      path.has_composite_provenance = false;
    } else {
      std::vector<PathSourceFragmentReference> references;
      references.reserve(ids.size());
      for (const std::uint32_t id : ids) references.push_back({id, next[id]++, totals[id]});
      const std::uint32_t entry_id =
          ledger.finalize_fragments(path.source_lineage_entry_id, std::move(references));
      // mark_lost clears the fragment fields and also the entry id, so the new id is set after it.
      // If the ledger returns 0 the path ends up lost, yet its fragments stay in the totals, and
      // those sources cannot be summarized as complete.
      if (entry_id != 0) path.source_object_id = 0;
      mark_lost(path);
      path.source_lineage_entry_id = entry_id;
    }
  });
}

// One lost source is enough: a path merged from 7 and 9 is lost as a whole when only 7 is listed.
// With a null ledger merged paths resolve to no sources and are left alone.
void PathProvenance::invalidate_source_provenance(PathComponents& components,
                                                  const LostSourceIds& lost,
                                                  const PathSourceLineageLedger* ledger) {
  for_each_path(components, [&](PathObject& path) {
    const std::vector<std::uint32_t> ids = path_source_ids(path, ledger);
    if (std::any_of(ids.begin(), ids.end(),
                    [&](std::uint32_t id) { return lost.count(id) != 0; })) {
      mark_lost(path);
    }
  });
}

std::vector<PathSourceFragmentReference> PathProvenance::source_fragments(
    const PathObject& path, const PathSourceLineageLedger& ledger) {
  if (path.source_lineage_entry_id != 0) {
    const PathSourceLineageEntry* entry = ledger.find(path.source_lineage_entry_id);
    return entry != nullptr ? entry->fragments : std::vector<PathSourceFragmentReference>{};
  }
  const PathSourceFragmentReference own{path.source_object_id, path.source_fragment_index,
                                        path.source_fragment_count};
  if (!path.has_composite_provenance && own.valid()) return {own};
  return {};
}

std::vector<std::uint32_t> PathProvenance::source_object_ids(
    const PathObject& path, const PathSourceLineageLedger& ledger) {
  return path_source_ids(path, &ledger);
}

PathSourceFragmentSummaries PathProvenance::summarize_source_fragments(
    const std::vector<PathObject>& paths) {
  SummaryBuilder builder;
  for (const PathObject& path : paths) count_own_fields(builder, path);
  return builder.close();
}

PathSourceFragmentSummaries PathProvenance::summarize_source_fragments(
    const PathComponents& components) {
  SummaryBuilder builder;
  for_each_path(components, [&](const PathObject& path) { count_own_fields(builder, path); });
  return builder.close();
}

PathSourceFragmentSummaries PathProvenance::summarize_source_fragments(
    const PathComponents& components, const PathSourceLineageLedger& ledger) {
  SummaryBuilder builder;
  for_each_path(components, [&](const PathObject& path) {
    const std::vector<PathSourceFragmentReference> references = source_fragments(path, ledger);
    // A path that has sources but no fragment references marks those sources inconsistent. A lost
    // path has neither and leaves no trace of its own.
    if (references.empty()) {
      for (const std::uint32_t id : path_source_ids(path, &ledger)) builder.mark_inconsistent(id);
      return;
    }
    for (const PathSourceFragmentReference& reference : references) builder.count(reference, true);
  });
  return builder.close();
}

}  // namespace morvent::base
