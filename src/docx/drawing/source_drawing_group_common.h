#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "docx/drawing/source_drawing_group_plan_types.h"
#include "docx/evidence/source_output_ownership.h"
#include "model/fnv1a.h"
#include "model/geometry.h"

namespace morvent::conversion::docx {

struct SourcePathPaintRecord;

// Source id -> its record in the page object index; valid while the index lives.
using SourceRecordMap = std::unordered_map<std::uint32_t, const base::PdfSourceObjectRecord*>;

const char* source_drawing_group_unit_kind_to_string(SourceDrawingUnitKind kind);

// "source-drawing-p<page>-<kind>-<hex FNV-1a of the ids>"; callers pass ascending ids.
std::string stable_unit_id(std::int32_t page_number, SourceDrawingUnitKind kind,
                           const std::vector<std::uint32_t>& source_ids);
// The id of a leaf image-path run: the tokens in decimal, then the hash over ids and tokens.
std::string stable_leaf_unit_id(std::int32_t page_number, const std::vector<std::uint32_t>& source_ids,
                                std::uint64_t image_token, const std::vector<std::uint64_t>& path_tokens);
// The id of an atomic fallback picture run: the hash over the tokens, then over the ids.
std::string stable_atomic_picture_unit_id(std::int32_t page_number, const std::vector<std::uint64_t>& tokens,
                                          const std::vector<std::uint32_t>& source_ids);

// A source flag and the blocker it raises.
struct SourceFlagBlocker {
  base::PdfSourceObjectFlag flag;
  const char* blocker;
};
// Appends the blocker of every flag of `table` the record carries, in table order.
void append_flag_blockers(const base::PdfSourceObjectRecord& record, std::span<const SourceFlagBlocker> table,
                          std::vector<std::string>& blockers);

// An object is its own descendant; a broken or cyclic parent chain ends the walk.
bool source_is_descendant_of(std::uint32_t id, std::uint32_t ancestor, const SourceRecordMap& map);
// True when either box is unknown or they overlap or touch.
bool source_bboxes_may_overlap(const base::PdfSourceObjectBBox& a, const base::PdfSourceObjectBBox& b);
// True when the box is unknown or some visible text of the page may overlap it.
bool source_bbox_overlaps_visible_text(const base::PdfSourceObjectBBox& box, const base::PdfSourcePageObjects& index);

// An emitted, anchored body output of the page other than `tokens`, in the given plane, whose
// relative height lies in [low, high]: Word would stack it between the outputs of a group.
// Outputs the writer will not emit stack nothing.
bool external_output_in_layer_span(const SourcePageOutputOwnershipState& state, const std::vector<std::uint64_t>& tokens,
                                   bool behind_text, std::int32_t low, std::int32_t high);

namespace detail {

// FNV-1a over whole values rather than bytes: one step per id or token.
inline constexpr std::uint64_t kFnvOffsetBasis = morvent::utils::Fnv1a64::kOffsetBasis;

inline std::uint64_t fnv_step(std::uint64_t hash, std::uint64_t value) {
  return (hash ^ value) * morvent::utils::Fnv1a64::kPrime;
}

void normalize_source_ids(std::vector<std::uint32_t>& ids);
bool fragment_equal(const PathSourceFragmentReference& a, const PathSourceFragmentReference& b);
// False when either list is empty; `second` must be normalised.
bool fragment_sets_intersect(const std::vector<PathSourceFragmentReference>& first,
                             const std::vector<PathSourceFragmentReference>& second);
bool source_id_sets_equal(std::vector<std::uint32_t> a, std::vector<std::uint32_t> b);
bool fragment_sets_equal(std::vector<PathSourceFragmentReference> a, std::vector<PathSourceFragmentReference> b);
// The partitioned fragments of an exactly partitioned DrawingML path-group record; null otherwise.
const std::vector<PathSourceFragmentReference>* exact_emitted_path_fragments(const SourceOutputOwnershipRecord& record);
// The one record with the token; null for none or several.
const SourceOutputOwnershipRecord* unique_ownership_record(const SourcePageOutputOwnershipState& state,
                                                           std::uint64_t token);
const SourceOutputManifestRecord* unique_manifest_record(const SourcePageOutputOwnershipState& state,
                                                         std::uint64_t token);
bool rect_valid(const nimbel::common::Rect& rect);
// Both valid and overlapping or touching.
bool rects_overlap(const nimbel::common::Rect& a, const nimbel::common::Rect& b);
base::PdfSourceObjectBBox to_source_bbox(const nimbel::common::Rect& rect);
bool record_has_normal_blend(const SourcePathPaintRecord& record);
// The first record of an id wins.
SourceRecordMap record_map(const base::PdfSourcePageObjects& index);
// The outermost form on the parent chain from `id` itself; 0 when none.
std::uint32_t top_level_form_ancestor(std::uint32_t id, const SourceRecordMap& map);
bool source_bbox_valid(const base::PdfSourceObjectBBox& box);
// Unites `box` with a valid `other` (copies it while `seen` is clear); false for an invalid `other`.
bool extend_bbox(base::PdfSourceObjectBBox& box, const base::PdfSourceObjectBBox& other, bool& seen);
// Lowers `min` and raises `max` by an order range, compared unsigned.
void fold_paint_range(std::uint32_t& min, std::uint32_t& max, std::uint32_t first, std::uint32_t last);

}  // namespace detail
}  // namespace morvent::conversion::docx
