/*
 * Keeps an append-only record of how merged paths descend from source objects. append_merge links
 * two parents under a new entry id, resolve_source_ids walks those links back to the sources, and
 * finalize_fragments uses that walk to check a fragment list before storing it as a new entry.
 * Since 0 is never an entry id, it serves as the refusal value of both appending calls. Dropped
 * sources go to a separate event list that the entries do not refer to.
 */
#include "pdf/paths/path_source_lineage_ledger.h"

#include <algorithm>

namespace morvent::base {

// With two entries stored, (5, 0) and (0, 2) pass, while (0, 0), (5, 2) and (0, 3) fail. A parent
// entry must already exist, so links point only backwards and cannot form a cycle.
bool PathSourceLineageLedger::is_valid_parent(std::uint32_t source_id,
                                              std::uint32_t entry_id) const {
  if ((source_id != 0) == (entry_id != 0)) return false;
  return entry_id <= entries_.size();
}

std::uint32_t PathSourceLineageLedger::append(PathSourceLineageEntry entry) {
  entries_.push_back(std::move(entry));
  // The size after the push is the new entry's id. The cast loses nothing because both callers
  // check is_full() first.
  return static_cast<std::uint32_t>(entries_.size());
}

std::uint32_t PathSourceLineageLedger::append_merge(std::uint32_t left_source_id,
                                                    std::uint32_t left_entry_id,
                                                    std::uint32_t right_source_id,
                                                    std::uint32_t right_entry_id) {
  // Everything is checked before the append, so a refused merge leaves the ledger unchanged.
  if (!is_valid_parent(left_source_id, left_entry_id) ||
      !is_valid_parent(right_source_id, right_entry_id) || is_full()) {
    return 0;
  }
  PathSourceLineageEntry entry;
  entry.left_source_id = left_source_id;
  entry.left_entry_id = left_entry_id;
  entry.right_source_id = right_source_id;
  entry.right_entry_id = right_entry_id;
  return append(std::move(entry));
}

std::vector<std::uint32_t> PathSourceLineageLedger::resolve_source_ids(
    std::uint32_t entry_id) const {
  if (entry_id == 0) return {};
  std::vector<std::uint32_t> result;
  // An explicit stack is used in place of recursion, so a long chain of merges cannot exhaust the
  // call stack.
  std::vector<std::uint32_t> stack = {entry_id};
  // Each entry is expanded once, so shared ancestors cost nothing extra.
  std::vector<bool> expanded(entries_.size() + 1, false);
  while (!stack.empty()) {
    const std::uint32_t id = stack.back();
    stack.pop_back();
    if (id == 0 || id > entries_.size()) return {};
    if (expanded[id]) continue;
    expanded[id] = true;
    const PathSourceLineageEntry& entry = entries_[id - 1];
    // A finalised entry already carries its sources, so the walk stops here. Its parent ids are
    // all 0 and would otherwise be taken for a bad reference below.
    if (!entry.resolved_source_ids.empty()) {
      result.insert(result.end(), entry.resolved_source_ids.begin(),
                    entry.resolved_source_ids.end());
      continue;
    }
    for (const auto& [source_id, parent_id] :
         {std::pair{entry.left_source_id, entry.left_entry_id},
          std::pair{entry.right_source_id, entry.right_entry_id}}) {
      if (source_id != 0) {
        result.push_back(source_id);
      } else if (parent_id == 0) {
        // One bad side discards the whole answer, so a caller never gets a partial list.
        return {};
      } else {
        stack.push_back(parent_id);
      }
    }
  }
  // unique removes only neighbouring repeats, hence the sort first: 7, 3, 7 becomes 3, 7.
  // finalize_fragments also relies on the ascending order.
  std::sort(result.begin(), result.end());
  result.erase(std::unique(result.begin(), result.end()), result.end());
  return result;
}

std::uint32_t PathSourceLineageLedger::finalize_fragments(
    std::uint32_t entry_id, std::vector<PathSourceFragmentReference> fragments) {
  std::vector<std::uint32_t> ids = resolve_source_ids(entry_id);
  // An entry that cannot be resolved gives no ids and is refused here, so a finalised entry has at
  // least one fragment.
  if (ids.empty() || fragments.size() != ids.size()) return 0;
  // Puts the fragments in the order of `ids` for the comparison below. The list is a by-value
  // parameter, so the caller's own copy keeps its order, while the stored one is sorted by source.
  std::sort(fragments.begin(), fragments.end(),
            [](const PathSourceFragmentReference& a, const PathSourceFragmentReference& b) {
              return a.source_object_id < b.source_object_id;
            });
  for (std::size_t k = 0; k < fragments.size(); ++k) {
    // `ids` is strictly ascending, so matching it element by element also rules out repeats.
    if (!fragments[k].valid() || fragments[k].source_object_id != ids[k]) return 0;
  }
  if (is_full()) return 0;
  PathSourceLineageEntry entry;
  entry.resolved_source_ids = std::move(ids);
  entry.fragments = std::move(fragments);
  return append(std::move(entry));
}

// The pointer leads into the entry vector, so a later append can invalidate it; look the entry up
// again after appending.
const PathSourceLineageEntry* PathSourceLineageLedger::find(std::uint32_t entry_id) const {
  if (entry_id == 0 || entry_id > entries_.size()) return nullptr;
  return &entries_[entry_id - 1];
}

// Non-empty fragments are the mark of a finalised entry; merge entries are stored without them.
std::size_t PathSourceLineageLedger::finalized_entry_count() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(),
                    [](const PathSourceLineageEntry& e) { return !e.fragments.empty(); }));
}

// Counts references, not distinct sources: a source that appears in two finalised entries counts
// twice.
std::size_t PathSourceLineageLedger::contribution_count() const {
  std::size_t count = 0;
  for (const PathSourceLineageEntry& entry : entries_) count += entry.fragments.size();
  return count;
}

// Uses capacities and not sizes, so reserved but unused room is included.
std::size_t PathSourceLineageLedger::estimated_storage_bytes() const {
  std::size_t bytes = sizeof(*this) + entries_.capacity() * sizeof(PathSourceLineageEntry) +
                      drop_events_.capacity() * sizeof(PathSourceDropEvent);
  for (const PathSourceLineageEntry& entry : entries_) {
    bytes += entry.resolved_source_ids.capacity() * sizeof(std::uint32_t) +
             entry.fragments.capacity() * sizeof(PathSourceFragmentReference);
  }
  return bytes;
}

void PathSourceLineageLedger::record_dropped_sources(
    const std::vector<std::uint32_t>& source_ids, PathSourceDropReason reason) {
  for (const std::uint32_t id : source_ids) {
    // A repeated id is recorded once for each time it is listed.
    if (id != 0) drop_events_.push_back({id, reason});
  }
}

}  // namespace morvent::base
