/*
 * Takes a snapshot of a page's paths, one record each, in layer order, with its sources, paint
 * order range, paint attributes, clip identity and bounds. Gaps in the evidence do not abort the
 * build; each becomes a blocker on the record it concerns. For each path the source ids are
 * collected first, since the paint order and provenance checks walk them, and the support geometry
 * is built from the filled record. Two page-wide id lists complete the result: sources dropped as
 * invisible, taken from the events, and sources clipped out in all their records.
 */
#include "docx/evidence/source_path_paint_snapshot.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>

#include "docx/evidence/path_visual_bounds.h"
#include "docx/evidence/source_path_support_geometry.h"
#include "model/fnv1a.h"
#include "pdf/source/pdf_source_page_objects.h"

namespace morvent::conversion::docx {

namespace {

using Blocker = SourcePathPaintBlocker;
using nimbel::common::PathClipState;
using nimbel::common::PathObject;
using nimbel::common::ShapeType;

// This and the following tables are indexed by the numeric enum value, so their entries must keep
// the order of the enumerators.
constexpr const char* kKindTexts[] = {"empty", "unknown", "line_segment", "axis_aligned_rect", "closed_line_polygon",
                                      "closed_bezier_path"};
constexpr const char* kReasonTexts[] = {"none",
                                        "bezier_geometry",
                                        "multiple_subpaths",
                                        "open_or_incomplete_geometry",
                                        "unsupported_command",
                                        "invalid_coordinate",
                                        "clip_not_applied",
                                        "clip_failed",
                                        "complex_clip"};
constexpr const char* kProofTexts[] = {"unknown", "empty_support", "bounding_box_separation",
                                       "certified_common_fill_witness", "exact_linear_geometry"};
constexpr const char* kBlockerTexts[] = {"source_ownership_missing",   "lineage_entry_missing",
                                         "finalized_fragments_missing", "source_fragment_incomplete",
                                         "source_index_record_missing", "source_index_record_not_path",
                                         "paint_order_missing",        "provenance_event_missing",
                                         "provenance_incomplete",      "source_fragment_consumed",
                                         "visual_bounds_incomplete",   "clip_geometry_not_applied",
                                         "clip_geometry_failed",       "clip_geometry_complex"};

// The table length is deduced from the argument, so a value past its end yields "unknown" instead
// of reading outside the array.
template <std::size_t N, typename E>
const char* text_of(const char* const (&texts)[N], E value) {
  const auto index = static_cast<std::size_t>(value);
  return index < N ? texts[index] : "unknown";
}

// Points into the caller's path lists, so those must not be resized while references are in use.
// List 0 holds the non-line paths, list 1 the line segments.
struct PathReference {
  const PathObject* path = nullptr;
  std::uint8_t list = 0;
  std::uint64_t index = 0;
  std::uint64_t sequence = 0;
};

std::vector<PathReference> collect_path_references(const nimbel::common::PathComponents& components) {
  std::vector<PathReference> references;
  references.reserve(components.non_line_paths.size() + components.line_segments.size());
  std::uint64_t sequence = 0;
  for (std::uint8_t list = 0; list < 2; ++list) {
    const auto& paths = list == 0 ? components.non_line_paths : components.line_segments;
    for (std::size_t i = 0; i < paths.size(); ++i) references.push_back({&paths[i], list, i, sequence++});
  }
  std::stable_sort(references.begin(), references.end(), [](const PathReference& a, const PathReference& b) {
    return a.path->layer_index < b.path->layer_index;
  });
  return references;
}

// Event per source id; null marks an id listed by two events.
std::unordered_map<std::uint32_t, const SourcePathProvenanceEvent*> map_events(
    const std::vector<SourcePathProvenanceEvent>& events) {
  std::unordered_map<std::uint32_t, const SourcePathProvenanceEvent*> map;
  for (const auto& event : events) {
    const auto [slot, inserted] = map.try_emplace(event.source_object_id, &event);
    // A further event for the same id also lands here, so the slot stays null however many repeats
    // follow.
    if (!inserted) slot->second = nullptr;
  }
  return map;
}

// Keeps each blocker once, in the order first raised, though several fragments or sources of a
// path may raise the same one.
void raise(SourcePathPaintRecord& record, Blocker blocker) {
  if (std::find(record.blockers.begin(), record.blockers.end(), blocker) == record.blockers.end()) {
    record.blockers.push_back(blocker);
  }
}

// Gives equal coordinates equal bits: each NaN maps to one pattern, and negative zero, whose bits
// differ from positive zero, maps to 0. Other values keep their own bits, so 1.0 gives 0x3F800000.
std::uint64_t float_bits(float value) {
  if (std::isnan(value)) return 0x7FC00000u;
  if (value == 0.0f) return 0;
  return std::bit_cast<std::uint32_t>(value);
}

// Flattens the clips into a number sequence and hashes it. Each count precedes its items, so
// different groupings of the same points cannot give the same sequence. One clip with one command
// of two points gives 9 values: clip count, fill type, command count, command type, point count
// and four coordinates. A path without clips keeps an empty signature and the record's initial
// hash.
void assign_clip_identity(const PathObject& path, SourcePathPaintRecord& record) {
  if (path.clip_paths.empty()) return;
  auto& signature = record.clip_signature;
  signature.push_back(path.clip_paths.size());
  for (const auto& clip : path.clip_paths) {
    signature.push_back(static_cast<std::uint32_t>(clip.fill_type));
    signature.push_back(clip.commands.size());
    for (const auto& command : clip.commands) {
      // Going through a signed 32-bit value extends the sign, so a negative command type fills the
      // upper half with ones.
      signature.push_back(static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<std::int32_t>(command.type))));
      signature.push_back(command.points.size());
      for (const auto& point : command.points) {
        signature.push_back(float_bits(point.x));
        signature.push_back(float_bits(point.y));
      }
    }
  }
  utils::Fnv1a64 hash;
  for (std::uint64_t value : signature) {
    // Feeding the low byte first makes the hash independent of the machine's byte order: the 9
    // values above become 72 bytes.
    for (int byte = 0; byte < 8; ++byte) hash.byte(static_cast<std::uint8_t>(value >> (8 * byte)));
  }
  record.clip_hash = hash.value();
}

// Fragments come from the ledger entry when the path names one, otherwise from the path's own
// single fragment. The early returns leave the source ids empty, which later keeps the paint order
// range unset.
void collect_source_fragments(const PathObject& path, const base::PathSourceLineageLedger& ledger,
                              SourcePathPaintRecord& record) {
  const base::PathSourceLineageEntry* entry = nullptr;
  if (path.source_lineage_entry_id != 0) {
    entry = ledger.find(path.source_lineage_entry_id);
    if (entry == nullptr) return raise(record, Blocker::kLineageEntryMissing);
    record.source_fragments = entry->fragments;
    if (record.source_fragments.empty()) return raise(record, Blocker::kFinalizedFragmentsMissing);
  } else {
    if (path.source_object_id == 0) return raise(record, Blocker::kSourceOwnershipMissing);
    // A path with composite provenance has more behind it than this one fragment can tell, so it
    // is marked incomplete but keeps the fragment.
    record.source_fragments = {{path.source_object_id, path.source_fragment_index, path.source_fragment_count}};
    if (path.has_composite_provenance) raise(record, Blocker::kSourceFragmentIncomplete);
  }
  auto& ids = record.source_object_ids;
  for (const auto& fragment : record.source_fragments) {
    if (!fragment.valid()) raise(record, Blocker::kSourceFragmentIncomplete);
    // Id 0 names no source and would only fail the index lookup later.
    if (fragment.source_object_id != 0) ids.push_back(fragment.source_object_id);
  }
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  // The ids the entry claims as resolved must be exactly those its fragments name. Both sides are
  // sorted and freed of repeats, so {9, 4, 4} agrees with {4, 9}, while a missing or extra id does
  // not.
  if (entry != nullptr) {
    std::vector<std::uint32_t> resolved = entry->resolved_source_ids;
    std::sort(resolved.begin(), resolved.end());
    resolved.erase(std::unique(resolved.begin(), resolved.end()), resolved.end());
    if (resolved != ids) raise(record, Blocker::kSourceFragmentIncomplete);
  }
  // Works on a copy so that the record keeps the fragments in their given order; once sorted,
  // identical fragments are neighbours.
  auto sorted = record.source_fragments;
  std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
    return std::tie(a.source_object_id, a.fragment_index, a.fragment_count) <
           std::tie(b.source_object_id, b.fragment_index, b.fragment_count);
  });
  if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) raise(record, Blocker::kSourceFragmentIncomplete);
}

// Checks each source of the record against the page index and the provenance events. The two
// checks are independent, so one source can raise a blocker from each. Needs the source ids to be
// collected already.
void assign_paint_order_and_provenance(
    const base::PdfSourcePageObjects& index,
    const std::unordered_map<std::uint32_t, const SourcePathProvenanceEvent*>& events, SourcePathPaintRecord& record) {
  bool usable = !record.source_object_ids.empty();
  // Starting from the opposite extremes lets the first order found set both ends: orders 12, 7 and
  // 30 give the range 7 to 30.
  std::uint32_t first = 0xFFFFFFFFu;
  std::uint32_t last = 0;
  for (std::uint32_t id : record.source_object_ids) {
    const base::PdfSourceObjectRecord* source = index.find_record(id);
    if (source == nullptr) {
      raise(record, Blocker::kSourceIndexRecordMissing);
      usable = false;
    } else if (source->type != base::PdfSourceObjectType::kPath) {
      raise(record, Blocker::kSourceIndexRecordNotPath);
      usable = false;
    } else if (source->paint_order == base::kNoSourcePaintOrder) {
      raise(record, Blocker::kPaintOrderMissing);
      usable = false;
    } else {
      first = std::min(first, source->paint_order);
      last = std::max(last, source->paint_order);
    }
    const auto found = events.find(id);
    if (found == events.end()) {
      raise(record, Blocker::kProvenanceEventMissing);
    } else if (found->second == nullptr || !found->second->preserved || !found->second->provenance_complete ||
               found->second->unaccounted) {
      raise(record, Blocker::kProvenanceIncomplete);
    } else if (found->second->consumption_count != 0) {
      raise(record, Blocker::kSourceFragmentConsumed);
    }
  }
  // One source without a usable order leaves the whole range unset, since a range over the rest
  // would look complete while covering only part of the path.
  if (usable) {
    record.paint_order_first = static_cast<std::int32_t>(first);
    record.paint_order_last = static_cast<std::int32_t>(last);
  }
}

void assign_identity_and_paint(const PathReference& reference, std::uint64_t index, SourcePathPaintRecord& record) {
  const PathObject& path = *reference.path;
  record.record_index = index;
  record.path_list = reference.list;
  record.path_index = reference.index;
  record.layer_index = path.layer_index;
  record.path_bbox = path.bbox;
  const common::PathVisualBounds visual = common::compute_path_visual_bounds(path);
  record.visual_bounds = visual.rect;
  record.visual_bounds_complete = visual.exact;
  // Inexact bounds are still stored, so readers must check the flag or the blocker before relying
  // on them.
  if (!record.visual_bounds_complete) raise(record, Blocker::kVisualBoundsIncomplete);
  record.has_fill = path.has_fill;
  record.fill_color = path.fill_color;
  record.even_odd = path.even_odd_fill;
  record.has_stroke = path.has_stroke;
  record.stroke_color = path.stroke_color;
  record.stroke_width = path.stroke_width;
  record.has_advanced_paint = path.is_advanced;
  record.advanced_paint_reason = static_cast<std::int32_t>(path.advanced_reason);
  record.has_soft_mask = path.has_soft_mask;
  record.blend_mode = path.blend_mode;
  record.clip_state = static_cast<std::int32_t>(path.clip_state);
  // The clip state alone is not enough; without clip paths there is no clip to attribute the loss
  // to.
  record.clipped_out = path.clip_state == PathClipState::kClippedAway && !path.clip_paths.empty();
  record.command_count = path.commands.size();
}

// A source counts as clipped out only if each record naming it is: one visible record among
// several keeps it off the list. The ordered map makes the result ascending and free of repeats.
std::vector<std::uint32_t> clipped_out_sources(const std::vector<SourcePathPaintRecord>& records) {
  std::map<std::uint32_t, bool> all_clipped;
  for (const auto& record : records) {
    for (std::uint32_t id : record.source_object_ids) {
      const auto [slot, inserted] = all_clipped.try_emplace(id, record.clipped_out);
      if (!inserted) slot->second = slot->second && record.clipped_out;
    }
  }
  std::vector<std::uint32_t> ids;
  for (const auto& [id, clipped] : all_clipped) {
    if (clipped) ids.push_back(id);
  }
  return ids;
}

}  // namespace

const char* source_path_support_kind_to_string(SourcePathSupportKind kind) { return text_of(kKindTexts, kind); }
const char* source_path_support_unknown_reason_to_string(SourcePathSupportUnknownReason reason) {
  return text_of(kReasonTexts, reason);
}
const char* source_path_support_proof_to_string(SourcePathSupportProof proof) { return text_of(kProofTexts, proof); }
const char* source_path_paint_blocker_to_string(SourcePathPaintBlocker blocker) { return text_of(kBlockerTexts, blocker); }

SourcePathPaintSnapshot::SourcePathPaintSnapshot(const nimbel::common::PathComponents& components,
                                                 const std::vector<SourcePathProvenanceEvent>& events,
                                                 const base::PdfSourcePageObjects& index,
                                                 const base::PathSourceLineageLedger& ledger,
                                                 std::uint64_t proof_budget)
    : proof_budget_(proof_budget) {
  const std::vector<PathReference> references = collect_path_references(components);
  const auto event_map = map_events(events);
  // Reads the raw events rather than the map, where repeated ids are null, so one dropping event
  // is enough to list its id.
  for (const auto& event : events) {
    if (event.dropped_invisible) dropped_invisible_source_ids.push_back(event.source_object_id);
  }
  std::sort(dropped_invisible_source_ids.begin(), dropped_invisible_source_ids.end());
  dropped_invisible_source_ids.erase(std::unique(dropped_invisible_source_ids.begin(), dropped_invisible_source_ids.end()),
                                     dropped_invisible_source_ids.end());
  records.reserve(references.size());
  support_geometry.reserve(references.size());
  // The position in layer order is also the record index and the slot in the support geometry, so
  // both lists must grow together.
  for (std::size_t k = 0; k < references.size(); ++k) {
    SourcePathPaintRecord record;
    assign_identity_and_paint(references[k], k, record);
    assign_clip_identity(*references[k].path, record);
    collect_source_fragments(*references[k].path, ledger, record);
    assign_paint_order_and_provenance(index, event_map, record);
    // Must come before the record is moved away on the next line.
    support_geometry.push_back(build_support_geometry(*references[k].path, record));
    records.push_back(std::move(record));
  }
  // Needs all records, because a later path may still show a source that an earlier one lost to
  // its clip.
  clipped_out_source_ids = clipped_out_sources(records);
}

}  // namespace morvent::conversion::docx
