#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "pdf/paths/path_source_reasons.h"

namespace morvent::base {

// One piece of one source object: piece `fragment_index` of `fragment_count`.
struct PathSourceFragmentReference {
  std::uint32_t source_object_id = 0;
  std::uint32_t fragment_index = 0;
  std::uint32_t fragment_count = 0;

  bool valid() const {
    return source_object_id != 0 && fragment_count != 0 && fragment_index < fragment_count;
  }
  bool operator==(const PathSourceFragmentReference&) const = default;
};

// A merge entry names its two parents (each a source id or an earlier entry id); a finalised
// entry has all four ids 0 and one fragment reference per resolved source id.
struct PathSourceLineageEntry {
  std::uint32_t left_source_id = 0;
  std::uint32_t left_entry_id = 0;
  std::uint32_t right_source_id = 0;
  std::uint32_t right_entry_id = 0;
  std::vector<std::uint32_t> resolved_source_ids;
  std::vector<PathSourceFragmentReference> fragments;
};

struct PathSourceDropEvent {
  std::uint32_t source_object_id = 0;
  PathSourceDropReason reason = PathSourceDropReason::kEmptyGeometry;
};

// Per-page provenance of merged paths and of vanished source objects. Entries and events are
// only appended; entry id = position + 1, so 0 never names an entry.
class PathSourceLineageLedger {
 public:
  // Ids stay below 0xFFFFFFFF.
  static constexpr std::uint32_t kMaxEntries = 0xFFFFFFFEu;

  // Appends a merge entry; 0 when a side names not exactly one of a source and an earlier entry.
  std::uint32_t append_merge(std::uint32_t left_source_id, std::uint32_t left_entry_id,
                             std::uint32_t right_source_id, std::uint32_t right_entry_id);
  // Appends a finalised entry for the sources behind `entry_id`; 0 when the references do not
  // name exactly those sources, once each, with valid numbers.
  std::uint32_t finalize_fragments(std::uint32_t entry_id,
                                   std::vector<PathSourceFragmentReference> fragments);
  // The distinct source ids behind an entry, ascending; empty on any bad reference.
  std::vector<std::uint32_t> resolve_source_ids(std::uint32_t entry_id) const;
  const PathSourceLineageEntry* find(std::uint32_t entry_id) const;

  std::size_t entry_count() const { return entries_.size(); }
  std::size_t finalized_entry_count() const;
  std::size_t contribution_count() const;
  std::size_t estimated_storage_bytes() const;

  // One drop event per non-zero id, in list order.
  void record_dropped_sources(const std::vector<std::uint32_t>& source_ids,
                              PathSourceDropReason reason);
  const std::vector<PathSourceDropEvent>& drop_events() const { return drop_events_; }

 private:
  bool is_valid_parent(std::uint32_t source_id, std::uint32_t entry_id) const;
  bool is_full() const { return entries_.size() >= kMaxEntries; }
  std::uint32_t append(PathSourceLineageEntry entry);

  std::vector<PathSourceLineageEntry> entries_;
  std::vector<PathSourceDropEvent> drop_events_;
};

}  // namespace morvent::base
