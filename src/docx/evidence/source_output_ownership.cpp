/*
 * Keeps, for one page, the account of which source objects each emitted picture or path group
 * stands for. The state is built first from the page's paths, its object index and the lineage
 * ledger. Registering an output then issues a token and appends a record, and later calls use that
 * token to extend, adopt or place the output. A record is exact only when it owns something and
 * has no blocker; doubtful outputs are kept with their reasons. The entry points that take a state
 * pointer do nothing on a null or invalid state.
 */
#include "docx/evidence/source_output_ownership.h"

#include <algorithm>
#include <limits>
#include <tuple>

#include "pdf/images/image_source_bits.h"
#include "pdf/paths/path_provenance.h"
#include "pdf/source/pdf_source_page_objects.h"

namespace morvent::conversion::docx {

namespace {

using base::PdfSourceObjectType;
using nimbel::common::ImageObject;
using nimbel::common::PathGroup;
using nimbel::common::PathObject;
using Fragments = std::vector<PathSourceFragmentReference>;
using Record = SourceOutputOwnershipRecord;

constexpr char BLOCKER_PATH_OUTPUT_UNRESOLVED[] = "path-output-unresolved";
constexpr char BLOCKER_ADVANCED_PATH_OUTPUT[] = "advanced-path-output";
constexpr char BLOCKER_SOURCE_TYPE_UNRESOLVED[] = "source-object-type-unresolved";
constexpr char BLOCKER_RASTER_SOURCE_MISMATCH[] = "image-shading-source-mismatch";
constexpr char BLOCKER_SOURCE_IMAGE_PROVENANCE_INCOMPLETE[] = "source-image-provenance-incomplete";
constexpr char BLOCKER_SOURCE_IMAGE_PIXEL_SELECTION_INEXACT[] = "source-image-pixel-selection-inexact";
constexpr char BLOCKER_OUTPUT_TOKEN_INVALID[] = "output-token-invalid";

constexpr float kMapLoadFactor = 1.0f;

bool usable(const SourcePageOutputOwnershipState* state) { return state != nullptr && state->valid; }

// Puts the page number in the upper 32 bits and a running serial in the lower 32: page 3 with
// serial 5 gives 3 * 4294967296 + 5 = 12884901893. As page and serial are both at least 1, a real
// token is never 0, and 0 can stand for failure.
std::uint64_t issue_token(SourcePageOutputOwnershipState& state) {
  if (state.page_number < 1 || state.next_output_serial == 0 ||
      state.next_output_serial == std::numeric_limits<std::uint32_t>::max()) {
    return 0;
  }
  const auto page = static_cast<std::uint64_t>(static_cast<std::uint32_t>(state.page_number));
  return (page << 32) | state.next_output_serial++;
}

Fragments resolve_output_path_fragments(const SourcePageOutputOwnershipState& state, const PathObject& path) {
  // A lineage id settles the matter by itself. If it is unknown, or was cleared for being
  // ambiguous, the answer is empty and the path's own ids are not tried, since they could name the
  // wrong source.
  if (path.source_lineage_entry_id != 0) {
    const auto found = state.retained_path_fragments.find(path.source_lineage_entry_id);
    return found == state.retained_path_fragments.end() ? Fragments{} : found->second;
  }
  // A path whose provenance was lost carries the composite mark.
  const PathSourceFragmentReference own{path.source_object_id, path.source_fragment_index, path.source_fragment_count};
  if (!path.has_composite_provenance && own.valid()) return {own};
  return {};
}

// Appends the group's fragments to the record, with the blockers of unresolved and advanced paths.
void own_group_paths(const SourcePageOutputOwnershipState& state, const PathGroup& group, Record& record) {
  for (const PathObject& path : group.paths) {
    Fragments fragments = resolve_output_path_fragments(state, path);
    if (fragments.empty()) record.blockers.emplace_back(BLOCKER_PATH_OUTPUT_UNRESOLVED);
    // Fragments are added to those the record already has. A record that is being extended keeps
    // its earlier sources, and the id list below is rebuilt from the whole set.
    record.fragments.insert(record.fragments.end(), fragments.begin(), fragments.end());
    if (path.is_advanced) record.blockers.emplace_back(BLOCKER_ADVANCED_PATH_OUTPUT);
  }
  // The sorting is required and not cosmetic, as the partition checks run binary searches on this
  // list.
  normalize_fragments(record.fragments);
  record.source_ids = fragment_source_ids(record.fragments);
  normalize_blockers(record.blockers);
}

// The pointer leads into the records vector, so it must not be used after another record has been
// appended.
Record* find_record(SourcePageOutputOwnershipState& state, std::uint64_t token) {
  const auto found = std::find_if(state.records.begin(), state.records.end(),
                                  [token](const Record& record) { return record.token == token; });
  return found == state.records.end() ? nullptr : &*found;
}

// The partitions of every shape; false when the lists do not line up.
bool build_partitions(const SourcePageOutputOwnershipState& state, const PathGroup& group,
                      const ShapePathIndices& indices, const ShapeGeometryRanges& ranges, Record& record) {
  bool lists_match = true;
  for (std::size_t shape = 0; shape < indices.size(); ++shape) {
    // Paths and ranges are paired by position, so a shape with 2 paths and 3 ranges cannot be
    // matched. It is skipped, while the remaining shapes are still recorded.
    if (indices[shape].size() != ranges[shape].size()) {
      lists_match = false;
      continue;
    }
    for (std::size_t j = 0; j < indices[shape].size(); ++j) {
      Record::PathShapePartition partition;
      partition.shape_index = shape;
      partition.path_index = indices[shape][j];
      partition.geometry_begin = ranges[shape][j].first;
      partition.geometry_end = ranges[shape][j].second;
      // The index is tested before it is used on the group's paths. A partition with a bad index
      // or an empty range gets no fragments but is still stored, so the record shows what was
      // asked for.
      if (partition.path_index < group.paths.size() && partition.geometry_begin < partition.geometry_end) {
        partition.fragments = resolve_output_path_fragments(state, group.paths[partition.path_index]);
        normalize_fragments(partition.fragments);
        partition.source_ids = fragment_source_ids(partition.fragments);
        partition.resolved = !partition.fragments.empty();
      }
      record.shape_partitions.push_back(std::move(partition));
    }
  }
  return lists_match;
}

// Each shape's ranges, sorted, start at 0 and follow each other without a gap.
bool ranges_are_gapless(const std::vector<Record::PathShapePartition>& partitions, std::size_t shapes) {
  std::vector<std::vector<std::pair<std::uint64_t, std::uint64_t>>> per_shape(shapes);
  for (const auto& partition : partitions) {
    per_shape[partition.shape_index].emplace_back(partition.geometry_begin, partition.geometry_end);
  }
  for (auto& ranges : per_shape) {
    // A shape without any range would leave its geometry unaccounted for, so it fails.
    if (ranges.empty()) return false;
    std::sort(ranges.begin(), ranges.end());
    std::uint64_t next = 0;
    for (const auto& [begin, end] : ranges) {
      // Ranges 0 to 4 and 4 to 9 pass. With 0 to 4 and 5 to 9 the second begins at 5 where 4 is
      // expected, and an overlap or a repeated range fails in the same way.
      if (begin != next) return false;
      next = end;
    }
  }
  return true;
}

// Accepts the partitions only if each is resolved, the geometry of each shape is covered, no
// fragment is claimed twice and every fragment belongs to the record. On success united holds the
// sorted union, which the caller goes on to search.
bool partitions_pass(const Record& record, std::size_t shapes, Fragments& united) {
  const auto& partitions = record.shape_partitions;
  if (record.kind != SourceOutputKind::kDrawingPathGroup || shapes == 0 || partitions.empty()) return false;
  std::size_t held = 0;
  for (const auto& partition : partitions) {
    if (!partition.resolved || partition.shape_index >= shapes || partition.geometry_begin >= partition.geometry_end) {
      return false;
    }
    united.insert(united.end(), partition.fragments.begin(), partition.fragments.end());
    held += partition.fragments.size();
  }
  // This call uses shape_index as a subscript, so it has to come after the loop that has checked
  // every index against the shape count.
  if (!ranges_are_gapless(partitions, shapes)) return false;
  normalize_fragments(united);
  // Finds fragments shared between partitions: if two partitions both hold the same single
  // fragment, held is 2 but the union has 1. Each partition was freed of duplicates beforehand, so
  // a difference can only come from sharing.
  if (united.size() != held) return false;
  return std::all_of(united.begin(), united.end(), [&record](const PathSourceFragmentReference& fragment) {
    return std::binary_search(record.fragments.begin(), record.fragments.end(), fragment, fragment_less);
  });
}

void check_partitions(const SourcePageOutputOwnershipState& state, const PathGroup& group,
                      const ShapePathIndices& indices, const ShapeGeometryRanges* ranges, Record& record) {
  Fragments united;
  // The sizes are compared before the partitions are built, because the builder reads both lists
  // with the same shape index. Missing ranges count as a mismatch and lead to a blocker.
  const bool lists_match = ranges != nullptr && ranges->size() == indices.size() &&
                           build_partitions(state, group, indices, *ranges, record);
  if (!lists_match || !partitions_pass(record, indices.size(), united)) {
    record.blockers.emplace_back(BLOCKER_PATH_OUTPUT_UNRESOLVED);
    return;
  }
  // Fragments that the group owns but no shape claims are listed and do not block. If the record
  // owns A, B and C and the shapes cover A and B, C ends up here and the partition is still exact.
  for (const auto& fragment : record.fragments) {
    if (!std::binary_search(united.begin(), united.end(), fragment, fragment_less)) {
      record.unpartitioned_fragments.push_back(fragment);
    }
  }
  record.partitioned_fragments = std::move(united);
  record.partition_exact = true;
}

// Has to run after the last blocker is added, as the exact flag is worked out once from what is
// there at this point.
void finish(Record& record) {
  normalize_blockers(record.blockers);
  record.exact = !record.fragments.empty() && record.blockers.empty();
}

// The copy replaces `target` when it owns something and has no blocker.
bool replace_when_exact(Record& target, Record candidate) {
  if (candidate.fragments.empty() || !candidate.blockers.empty()) return false;
  candidate.exact = true;
  target = std::move(candidate);
  return true;
}

// Splits the sorted source ids into images and shadings. An id that is not in the index, or has
// another type, adds a blocker and goes into neither list, but it stays in source_ids.
void classify_image_sources(const SourcePageOutputOwnershipState& state, Record& record) {
  for (std::uint32_t id : record.source_ids) {
    const auto found = state.source_object_types.find(id);
    if (found != state.source_object_types.end() && found->second == PdfSourceObjectType::kImage) {
      record.image_source_ids.push_back(id);
    } else if (found != state.source_object_types.end() && found->second == PdfSourceObjectType::kShading) {
      record.shading_source_ids.push_back(id);
    } else {
      record.blockers.emplace_back(BLOCKER_SOURCE_TYPE_UNRESOLVED);
    }
  }
}

}  // namespace

// Orders by object, then fragment index, then fragment count. Every sort and binary search on
// fragments uses this order, so a change here has to suit all of them.
bool fragment_less(const PathSourceFragmentReference& a, const PathSourceFragmentReference& b) {
  return std::tie(a.source_object_id, a.fragment_index, a.fragment_count) <
         std::tie(b.source_object_id, b.fragment_index, b.fragment_count);
}

void normalize_fragments(Fragments& fragments) {
  // Sorting must come first, because std::unique removes only duplicates that stand next to each
  // other.
  std::sort(fragments.begin(), fragments.end(), fragment_less);
  fragments.erase(std::unique(fragments.begin(), fragments.end()), fragments.end());
}

// Several fragments of one object give its id once: objects 7, 7 and 9 become 7 and 9, in rising
// order.
std::vector<std::uint32_t> fragment_source_ids(const Fragments& fragments) {
  std::vector<std::uint32_t> ids;
  ids.reserve(fragments.size());
  for (const auto& fragment : fragments) ids.push_back(fragment.source_object_id);
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  return ids;
}

// Prepares what later lookups need: the type of each source object and the fragments behind each
// lineage id. The page number is stored unchecked here, and one below 1 shows later, when no token
// can be issued.
SourcePageOutputOwnershipState build_source_page_output_ownership_state(const nimbel::common::PathComponents& components,
                                                                        const base::PdfSourcePageObjects& index,
                                                                        const base::PathSourceLineageLedger& ledger,
                                                                        std::int32_t page_number) {
  SourcePageOutputOwnershipState state;
  state.valid = true;
  state.page_number = page_number;
  state.retained_path_fragments.max_load_factor(kMapLoadFactor);
  state.source_object_types.max_load_factor(kMapLoadFactor);
  for (const auto& record : index.records) state.source_object_types[record.source_id] = record.type;
  auto retain = [&](const PathObject& path) {
    Fragments fragments = base::PathProvenance::source_fragments(path, ledger);
    // Invalid fragments are dropped before anything is stored. If none is left, or the path has no
    // lineage id, nothing is retained and a later lookup by that id finds nothing.
    std::erase_if(fragments, [](const PathSourceFragmentReference& f) { return !f.valid(); });
    if (fragments.empty() || path.source_lineage_entry_id == 0) return;
    // Normalizing makes the comparison below independent of the order and repetition in which the
    // ledger gives the fragments.
    normalize_fragments(fragments);
    const auto [slot, inserted] = state.retained_path_fragments.try_emplace(path.source_lineage_entry_id, fragments);
    // A lineage id seen with two different lists names nothing for the rest of the page.
    if (!inserted && slot->second != fragments) slot->second.clear();
  };
  for (const PathObject& path : components.non_line_paths) retain(path);
  for (const PathObject& path : components.line_segments) retain(path);
  return state;
}

std::vector<PathSourceFragmentReference> resolve_retained_path_source_fragments(const SourcePageOutputOwnershipState* state,
                                                                                const PathObject& path) {
  return usable(state) ? resolve_output_path_fragments(*state, path) : Fragments{};
}

// The record is stored even when it is blocked, so the result of a failed check is kept. The
// returned token may be 0, in which case the stored record carries a blocker for it.
std::uint64_t register_source_path_output(SourcePageOutputOwnershipState* state, SourceOutputKind kind,
                                          const PathGroup& group, const ShapePathIndices* shape_path_indices,
                                          const ShapeGeometryRanges* shape_geometry_ranges) {
  if (!usable(state)) return 0;
  Record record;
  record.token = issue_token(*state);
  record.page_number = state->page_number;
  record.kind = kind;
  own_group_paths(*state, group, record);
  // The shape lists are optional. Without indices the partition check is left out, and the record
  // is judged by its fragments and blockers alone.
  if (shape_path_indices != nullptr) {
    check_partitions(*state, group, *shape_path_indices, shape_geometry_ranges, record);
  }
  if (record.token == 0) record.blockers.emplace_back(BLOCKER_PATH_OUTPUT_UNRESOLVED);
  finish(record);
  state->records.push_back(std::move(record));
  return state->records.back().token;
}

// Adds another group's paths to a picture that is already registered. A record with shape
// partitions is refused, because its partitions were checked against the fragments it had then and
// would not cover the new ones.
bool extend_source_path_output(SourcePageOutputOwnershipState* state, std::uint64_t token, const PathGroup& group) {
  if (!usable(state)) return false;
  Record* record = find_record(*state, token);
  if (record == nullptr || record->kind != SourceOutputKind::kPathGroupPicture || !record->shape_partitions.empty()) {
    return false;
  }
  // Works on a copy, so a path that cannot be resolved or is advanced leaves the registered output
  // unchanged and the caller gets false.
  Record copy = *record;
  own_group_paths(*state, group, copy);
  return replace_when_exact(*record, std::move(copy));
}

// Turns a raster output that could not be accounted for into a path group picture under the same
// token. An exact raster record is refused, as its sources are already settled.
bool adopt_source_visual_as_path_output(SourcePageOutputOwnershipState* state, std::uint64_t token,
                                        const PathGroup& group) {
  if (!usable(state)) return false;
  Record* record = find_record(*state, token);
  if (record == nullptr || record->kind != SourceOutputKind::kRasterImage || record->exact) return false;
  // Starts from a fresh record, so the raster's blockers and source ids are left behind. Token,
  // page and placements are carried over, which keeps earlier references to the output valid.
  Record adopted;
  adopted.token = record->token;
  adopted.page_number = record->page_number;
  adopted.placements = record->placements;
  adopted.pixel_selection_exact = record->pixel_selection_exact;
  adopted.kind = SourceOutputKind::kPathGroupPicture;
  own_group_paths(*state, group, adopted);
  return replace_when_exact(*record, std::move(adopted));
}

// An image without source ids returns 0 and leaves no record. A failure to issue a token also
// returns 0 but does leave a record, with its blocker.
std::uint64_t register_source_image_output(SourcePageOutputOwnershipState* state, const ImageObject& image) {
  if (!usable(state) || image.source_object_ids.empty()) return 0;
  Record record;
  record.token = issue_token(*state);
  record.page_number = state->page_number;
  record.kind = SourceOutputKind::kRasterImage;
  record.source_ids = image.source_object_ids;
  std::sort(record.source_ids.begin(), record.source_ids.end());
  record.source_ids.erase(std::unique(record.source_ids.begin(), record.source_ids.end()), record.source_ids.end());
  const bool unmatched = (image.source_flags & base::kSourceFlagUnmatched) != 0;
  record.raster_source_facts = {image.source_kind, unmatched ? 1 : 0};
  // The image's pixels are exactly its sources' when it renders no group of objects.
  record.pixel_selection_exact = image.source_single;
  classify_image_sources(*state, record);
  // The image's declared kinds must cover what its ids turned out to be. If an id is a shading but
  // the shading bit is not set in source_kind, the two accounts disagree and the record is
  // blocked.
  if ((!record.image_source_ids.empty() && (image.source_kind & base::kSourceKindImage) == 0) ||
      (!record.shading_source_ids.empty() && (image.source_kind & base::kSourceKindShading) == 0)) {
    record.blockers.emplace_back(BLOCKER_RASTER_SOURCE_MISMATCH);
  }
  if (!image.source_clean || record.raster_source_facts.unaccounted_sources != 0) {
    record.blockers.emplace_back(BLOCKER_SOURCE_IMAGE_PROVENANCE_INCOMPLETE);
  }
  if (!record.pixel_selection_exact) record.blockers.emplace_back(BLOCKER_SOURCE_IMAGE_PIXEL_SELECTION_INEXACT);
  if (record.token == 0) record.blockers.emplace_back(BLOCKER_OUTPUT_TOKEN_INVALID);
  normalize_blockers(record.blockers);
  // Does not go through finish, since that asks for path fragments and a raster record has none.
  // Here the source ids are the proof of ownership.
  record.exact = record.blockers.empty() && !record.source_ids.empty();
  state->records.push_back(std::move(record));
  return state->records.back().token;
}

void record_source_output_placement(SourcePageOutputOwnershipState* state, std::uint64_t token,
                                    SourceOutputPlacement placement) {
  if (!usable(state) || placement == SourceOutputPlacement::kNone || token == 0) return;
  // Placements are bits and add up: an output placed in a header (2) and then in a footer (4)
  // holds 6. Recording the same placement twice changes nothing, and an unknown token is ignored.
  if (Record* record = find_record(*state, token)) record->placements |= static_cast<std::uint8_t>(placement);
}

// Records without a positive page number are dropped without notice, so a caller cannot tell from
// the call that nothing was stored.
void record_source_output_manifest(SourcePageOutputOwnershipState* state, SourceOutputManifestRecord record) {
  if (!usable(state) || record.page_number <= 0) return;
  state->manifest_records.push_back(std::move(record));
}

// Keeps barriers of the body layer only. One for a header or footer is dropped like one without a
// page number.
void record_predicted_word_anchor_barrier(SourcePageOutputOwnershipState* state,
                                          WordAnchorBarrierPredictionRecord record) {
  if (!usable(state) || record.barrier.page_number <= 0 ||
      record.barrier.layer.placement != SourceOutputPlacement::kBody) {
    return;
  }
  normalize_blockers(record.reasons);
  state->predicted_anchor_barriers.push_back(std::move(record));
}

// Unlike the anchor barriers, these are not filtered by placement; a usable state and a positive
// page number are enough.
void record_predicted_word_document_content_barrier(SourcePageOutputOwnershipState* state,
                                                    WordDocumentContentBarrierRecord record) {
  if (!usable(state) || record.page_number <= 0) return;
  state->document_content_barriers.push_back(std::move(record));
}

}  // namespace morvent::conversion::docx
