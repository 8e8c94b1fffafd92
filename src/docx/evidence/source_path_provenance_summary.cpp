/*
 * Reconciles the path fragments a page held before with those it holds after, keyed by source
 * object id, and yields one event for each id. The fragment summaries, consumption events and,
 * when a ledger is given, its drops and composite paths are first reduced to maps by id. The union
 * of the ids is then walked in ascending order, and account settles the accounting flags from the
 * three fragment views. The drop flag has to be known before account runs, and the preserved flag
 * can only be worked out after it.
 */
#include "docx/evidence/source_path_provenance_summary.h"

#include <algorithm>
#include <map>
#include <set>

#include "pdf/paths/path_provenance.h"
#include "pdf/source/pdf_source_page_objects.h"

namespace morvent::conversion::docx {

namespace {

using base::PathConsumptionReason;
using base::PathSourceDropReason;
using base::PathSourceFragmentSummaries;
using base::PathSourceFragmentSummary;

struct ConsumptionAccumulator {
  std::uint64_t events = 0;
  std::vector<std::uint32_t> indices;  // ascending, repeats kept
  // More than one entry means the events disagree on the source's fragment count, and
  // consumed_subset then fails the id.
  std::set<std::uint32_t> counts;
  std::map<PathConsumptionReason, std::uint64_t> reasons;
  bool inconsistent = false;
};

struct CompositeFacts {
  std::uint64_t paths = 0;
  std::vector<std::uint32_t> lineage_ids;
};

PathSourceFragmentSummaries summarize(const nimbel::common::PathComponents& components,
                                      const base::PathSourceLineageLedger* ledger) {
  return ledger != nullptr ? base::PathProvenance::summarize_source_fragments(components, *ledger)
                           : base::PathProvenance::summarize_source_fragments(components);
}

std::map<std::uint32_t, ConsumptionAccumulator> accumulate(const std::vector<base::PathSourceConsumptionEvent>& events) {
  std::map<std::uint32_t, ConsumptionAccumulator> accumulators;
  for (const auto& event : events) {
    ConsumptionAccumulator& c = accumulators[event.source_object_id];
    ++c.events;
    c.indices.push_back(event.fragment_index);
    c.counts.insert(event.fragment_count);
    ++c.reasons[event.reason];
    // Composite provenance cannot be charged to a single source. The index must also lie below the
    // count: with a count of 3, indices 0 to 2 pass and 3 marks the id inconsistent.
    if (event.source_object_id == 0 || event.has_composite_provenance != 0 || event.fragment_count == 0 ||
        event.fragment_index >= event.fragment_count) {
      c.inconsistent = true;
    }
  }
  // Sorting brings repeats together, so indices 2, 0, 2 become 0, 2, 2 and mark the id
  // inconsistent: one fragment cannot be consumed twice.
  for (auto& [id, c] : accumulators) {
    std::sort(c.indices.begin(), c.indices.end());
    if (std::adjacent_find(c.indices.begin(), c.indices.end()) != c.indices.end()) c.inconsistent = true;
  }
  return accumulators;
}

// An id enters the outer map only through a drop event, so a stored inner map is never empty.
std::map<std::uint32_t, std::map<PathSourceDropReason, std::uint64_t>> count_drops(
    const base::PathSourceLineageLedger& ledger) {
  std::map<std::uint32_t, std::map<PathSourceDropReason, std::uint64_t>> drops;
  for (const auto& drop : ledger.drop_events()) ++drops[drop.source_object_id][drop.reason];
  return drops;
}

std::map<std::uint32_t, CompositeFacts> count_composites(const nimbel::common::PathComponents& after,
                                                         const base::PathSourceLineageLedger& ledger) {
  std::map<std::uint32_t, CompositeFacts> composites;
  auto visit = [&](const nimbel::common::PathObject& path) {
    if (path.source_lineage_entry_id == 0) return;
    const std::vector<std::uint32_t> ids = base::PathProvenance::source_object_ids(path, ledger);
    // A path with a single source is no composite. One resolving to sources 4 and 9 adds one path
    // to both of them.
    if (ids.size() < 2) return;
    for (std::uint32_t id : ids) {
      ++composites[id].paths;
      composites[id].lineage_ids.push_back(path.source_lineage_entry_id);
    }
  };
  for (const auto& path : after.non_line_paths) visit(path);
  for (const auto& path : after.line_segments) visit(path);
  for (auto& [id, facts] : composites) {
    std::sort(facts.lineage_ids.begin(), facts.lineage_ids.end());
    // Paths may share a lineage entry, so the ids are reduced to distinct ones while the path
    // count is not: two paths on entry 5 give a count of 2 and the single id 5.
    facts.lineage_ids.erase(std::unique(facts.lineage_ids.begin(), facts.lineage_ids.end()), facts.lineage_ids.end());
  }
  return composites;
}

// Returns null for an absent id, otherwise a pointer into the map, which must outlive it.
template <typename Map>
const typename Map::mapped_type* find(const Map& map, std::uint32_t id) {
  const auto found = map.find(id);
  return found == map.end() ? nullptr : &found->second;
}

bool invisible_drop(PathSourceDropReason reason) {
  return reason == PathSourceDropReason::kEmptyGeometry || reason == PathSourceDropReason::kAxisLineWithoutWidth;
}

// The first list must be ascending for the binary search. Repeats in the second list pass, since
// nothing is used up by a match.
bool contains_all(const std::vector<std::uint32_t>& sorted, const std::vector<std::uint32_t>& values) {
  return std::all_of(values.begin(), values.end(),
                     [&sorted](std::uint32_t v) { return std::binary_search(sorted.begin(), sorted.end(), v); });
}

// The consumed indices (with repeats) are among the before indices, each matching at most one.
bool consumed_subset(const PathSourceFragmentSummary* b, const ConsumptionAccumulator* c) {
  // With either side absent there is nothing to contradict, so the check passes; account deals
  // with a missing before summary separately.
  if (b == nullptr || c == nullptr) return true;
  if (c->counts.size() != 1 || *c->counts.begin() != b->fragment_count) return false;
  std::vector<std::uint32_t> remaining = b->fragment_indices;
  for (std::uint32_t index : c->indices) {
    const auto found = std::lower_bound(remaining.begin(), remaining.end(), index);
    if (found == remaining.end() || *found != index) return false;
    // Removing the match makes a repeat need its own partner: against 0, 1 the consumed indices 1,
    // 1 fail on the second 1.
    remaining.erase(found);
  }
  return true;
}

// A fragment cannot be both still held and consumed. The after indices must be ascending for the
// search.
bool no_overlap(const PathSourceFragmentSummary* a, const ConsumptionAccumulator* c) {
  if (a == nullptr || c == nullptr) return true;
  return std::none_of(c->indices.begin(), c->indices.end(), [a](std::uint32_t index) {
    return std::binary_search(a->fragment_indices.begin(), a->fragment_indices.end(), index);
  });
}

// Held and consumed indices together must give the before list exactly. Before 0, 1, 2 with 0, 2
// held and 1 consumed passes; a lost or doubled index makes the lists differ.
bool exact_partition(const PathSourceFragmentSummary& b, const PathSourceFragmentSummary* a,
                     const ConsumptionAccumulator* c) {
  std::vector<std::uint32_t> joined;
  if (a != nullptr) joined = a->fragment_indices;
  if (c != nullptr) joined.insert(joined.end(), c->indices.begin(), c->indices.end());
  std::sort(joined.begin(), joined.end());
  return joined == b.fragment_indices;
}

void account(SourcePathProvenanceEvent& e, const PathSourceFragmentSummary* b, const PathSourceFragmentSummary* a,
             const ConsumptionAccumulator* c) {
  // The current fragments may only be ones that existed before, cut under the same fragment count;
  // an index alone means nothing if the counts differ.
  const bool after_subset = b == nullptr || a == nullptr ||
                            (a->fragment_count == b->fragment_count && contains_all(b->fragment_indices, a->fragment_indices));
  // A source absent before is acceptable only when its drops explain the absence.
  const bool before_usable = (b != nullptr && b->complete) || (b == nullptr && e.dropped_invisible);
  const bool precondition = e.source_object_id != 0 && before_usable && (a == nullptr || !a->inconsistent) &&
                            after_subset && (c == nullptr || !c->inconsistent);
  if (!precondition) {
    e.unaccounted = true;
    e.fragments_accounted = e.provenance_complete = e.dropped_invisible;
    return;
  }
  e.unaccounted = !(consumed_subset(b, c) && no_overlap(a, c));
  if (e.dropped_invisible) {
    e.fragments_accounted = true;
  } else {
    // The partition compares indices while the sum compares reference counts, and both must hold:
    // 3 before equals 2 after plus 1 consumed.
    e.fragments_accounted = !e.unaccounted && b != nullptr && exact_partition(*b, a, c) &&
                            e.fragments_before == e.fragments_after + e.consumption_count;
  }
  e.provenance_complete = e.fragments_accounted;
}

}  // namespace

std::vector<SourcePathProvenanceEvent> build_source_path_provenance_events(
    const nimbel::common::PathComponents& before, const nimbel::common::PathComponents& after,
    const std::vector<base::PathSourceConsumptionEvent>& consumption, const base::PdfSourcePageObjects& index,
    const base::PathSourceLineageLedger* ledger) {
  const PathSourceFragmentSummaries summary_before = summarize(before, ledger);
  const PathSourceFragmentSummaries summary_after = summarize(after, ledger);
  const auto consumed = accumulate(consumption);
  std::map<std::uint32_t, std::map<PathSourceDropReason, std::uint64_t>> drops;
  std::map<std::uint32_t, CompositeFacts> composites;
  if (ledger != nullptr) {
    drops = count_drops(*ledger);
    composites = count_composites(after, *ledger);
  }
  std::set<std::uint32_t> ids;
  for (const auto& [id, s] : summary_before) ids.insert(id);
  for (const auto& [id, s] : summary_after) ids.insert(id);
  for (const auto& [id, c] : consumed) ids.insert(id);
  // Indexed path objects take part even without a fragment, so one that vanished without a drop or
  // consumption still gets an event, marked unaccounted.
  for (const auto& record : index.records) {
    if (record.type == base::PdfSourceObjectType::kPath) ids.insert(record.source_id);
  }
  std::vector<SourcePathProvenanceEvent> events;
  events.reserve(ids.size());
  for (std::uint32_t id : ids) {
    const PathSourceFragmentSummary* b = find(summary_before, id);
    const PathSourceFragmentSummary* a = find(summary_after, id);
    const ConsumptionAccumulator* c = find(consumed, id);
    SourcePathProvenanceEvent e;
    e.source_object_id = id;
    e.fragments_before = b != nullptr ? b->reference_count : 0;
    e.fragments_after = a != nullptr ? a->reference_count : 0;
    e.consumption_count = c != nullptr ? c->events : 0;
    e.present_before = b != nullptr;
    e.present_after = a != nullptr;
    if (c != nullptr) e.consumption_reasons.assign(c->reasons.begin(), c->reasons.end());
    if (const auto* d = find(drops, id)) {
      e.drop_reasons.assign(d->begin(), d->end());
      // One drop for any other reason is enough to clear the flag. The inner map holds at least
      // one reason here, so the test cannot pass on an empty range.
      e.dropped_invisible = b == nullptr && std::all_of(d->begin(), d->end(), [](const auto& entry) {
                              return invisible_drop(entry.first) && entry.second != 0;
                            });
    }
    if (const auto* facts = find(composites, id)) {
      e.composite_path_count = facts->paths;
      e.composite_lineage_ids = facts->lineage_ids;
    }
    account(e, b, a, c);
    // Reads fragments_accounted, so it must follow account. Equal counts alone would not do,
    // because the current summary must also be complete.
    e.preserved = a != nullptr && e.consumption_count == 0 && e.fragments_accounted &&
                  e.fragments_before == e.fragments_after && a->complete;
    events.push_back(std::move(e));
  }
  return events;
}

}  // namespace morvent::conversion::docx
