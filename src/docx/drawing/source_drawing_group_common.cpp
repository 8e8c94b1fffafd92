#include "docx/drawing/source_drawing_group_common.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <fmt/format.h>
#include <unordered_set>

#include "docx/evidence/source_path_paint_snapshot.h"
#include "pdf/source/pdf_source_page_objects.h"

namespace morvent::conversion::docx {

namespace {

using base::PdfSourceObjectBBox;
using base::PdfSourceObjectType;

std::uint64_t hash_ids(std::uint64_t hash, const std::vector<std::uint32_t>& ids) {
  for (std::uint32_t id : ids) hash = detail::fnv_step(hash, id);
  return hash;
}

std::uint64_t hash_tokens(std::uint64_t hash, const std::vector<std::uint64_t>& tokens) {
  for (std::uint64_t token : tokens) hash = detail::fnv_step(hash, token);
  return hash;
}

std::string unit_id_prefix(std::int32_t page_number, SourceDrawingUnitKind kind) {
  return fmt::format("source-drawing-p{}-{}-", page_number, source_drawing_group_unit_kind_to_string(kind));
}

bool boxes_overlap_closed(const PdfSourceObjectBBox& a, const PdfSourceObjectBBox& b) {
  return b.right >= a.left && a.right >= b.left && b.bottom >= a.top && a.bottom >= b.top;
}

// The one record of `records` whose `field` is `token`; null for none or several.
template <typename Record>
const Record* unique_with_token(const std::vector<Record>& records, std::uint64_t token,
                                std::uint64_t Record::*field) {
  const Record* found = nullptr;
  for (const Record& record : records) {
    if (record.*field != token) continue;
    if (found != nullptr) return nullptr;
    found = &record;
  }
  return found;
}

}  // namespace

void append_flag_blockers(const base::PdfSourceObjectRecord& record, std::span<const SourceFlagBlocker> table,
                          std::vector<std::string>& blockers) {
  for (const SourceFlagBlocker& entry : table) {
    if (base::PdfSourcePageObjects::has_flag(record, entry.flag)) blockers.emplace_back(entry.blocker);
  }
}

const char* source_drawing_group_unit_kind_to_string(SourceDrawingUnitKind kind) {
  switch (kind) {
    case SourceDrawingUnitKind::kSinglePathSource: return "single_path_source";
    case SourceDrawingUnitKind::kPathDependencyComponent: return "path_dependency_component";
    case SourceDrawingUnitKind::kFormSubtree: return "form_subtree";
    case SourceDrawingUnitKind::kLeafImagePathRun: return "leaf_image_path_run";
    case SourceDrawingUnitKind::kAtomicFallbackPictureRun: return "atomic_fallback_picture_run";
  }
  return "unknown";
}

std::string stable_unit_id(std::int32_t page_number, SourceDrawingUnitKind kind,
                           const std::vector<std::uint32_t>& source_ids) {
  return unit_id_prefix(page_number, kind) + fmt::format("{:x}", hash_ids(detail::kFnvOffsetBasis, source_ids));
}

std::string stable_leaf_unit_id(std::int32_t page_number, const std::vector<std::uint32_t>& source_ids,
                                std::uint64_t image_token, const std::vector<std::uint64_t>& path_tokens) {
  std::string id = unit_id_prefix(page_number, SourceDrawingUnitKind::kLeafImagePathRun) + std::to_string(image_token);
  for (std::uint64_t token : path_tokens) {
    id += '-';
    id += std::to_string(token);
  }
  std::uint64_t hash = detail::fnv_step(hash_ids(detail::kFnvOffsetBasis, source_ids), image_token);
  return id + fmt::format("-{:x}", hash_tokens(hash, path_tokens));
}

std::string stable_atomic_picture_unit_id(std::int32_t page_number, const std::vector<std::uint64_t>& tokens,
                                          const std::vector<std::uint32_t>& source_ids) {
  const std::uint64_t hash = hash_ids(hash_tokens(detail::kFnvOffsetBasis, tokens), source_ids);
  return unit_id_prefix(page_number, SourceDrawingUnitKind::kAtomicFallbackPictureRun) + fmt::format("{:x}", hash);
}

bool external_output_in_layer_span(const SourcePageOutputOwnershipState& state, const std::vector<std::uint64_t>& tokens,
                                   bool behind_text, std::int32_t low, std::int32_t high) {
  return std::any_of(state.manifest_records.begin(), state.manifest_records.end(), [&](const SourceOutputManifestRecord& r) {
    return r.emitted && std::find(tokens.begin(), tokens.end(), r.output_token) == tokens.end() &&
           r.page_number == state.page_number && r.placement == SourceOutputPlacement::kBody &&
           r.anchor_form == kAnchoredDrawing && r.anchored && r.behind_text == behind_text && r.relative_height >= low &&
           r.relative_height <= high;
  });
}

bool source_is_descendant_of(std::uint32_t id, std::uint32_t ancestor, const SourceRecordMap& map) {
  std::unordered_set<std::uint32_t> visited;
  while (id != 0) {
    visited.insert(id);
    if (id == ancestor) return true;
    const auto found = map.find(id);
    if (found == map.end()) return false;
    id = found->second->parent_id;
    if (visited.contains(id)) return false;
  }
  return false;
}

bool source_bboxes_may_overlap(const PdfSourceObjectBBox& a, const PdfSourceObjectBBox& b) {
  if (!detail::source_bbox_valid(a) || !detail::source_bbox_valid(b)) return true;
  return boxes_overlap_closed(a, b);
}

bool source_bbox_overlaps_visible_text(const PdfSourceObjectBBox& box, const base::PdfSourcePageObjects& index) {
  if (!detail::source_bbox_valid(box)) return true;
  return std::any_of(index.records.begin(), index.records.end(), [&box](const base::PdfSourceObjectRecord& record) {
    if (record.type != PdfSourceObjectType::kText ||
        !base::PdfSourcePageObjects::has_flag(record, base::PdfSourceObjectFlag::kVisibleText)) {
      return false;
    }
    return !detail::source_bbox_valid(record.bbox) || boxes_overlap_closed(record.bbox, box);
  });
}

namespace detail {

void normalize_source_ids(std::vector<std::uint32_t>& ids) {
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
}

bool fragment_equal(const PathSourceFragmentReference& a, const PathSourceFragmentReference& b) { return a == b; }

bool fragment_sets_intersect(const std::vector<PathSourceFragmentReference>& first,
                             const std::vector<PathSourceFragmentReference>& second) {
  if (first.empty() || second.empty()) return false;
  return std::any_of(first.begin(), first.end(), [&second](const PathSourceFragmentReference& fragment) {
    return std::binary_search(second.begin(), second.end(), fragment, fragment_less);
  });
}

bool source_id_sets_equal(std::vector<std::uint32_t> a, std::vector<std::uint32_t> b) {
  normalize_source_ids(a);
  normalize_source_ids(b);
  return a == b;
}

bool fragment_sets_equal(std::vector<PathSourceFragmentReference> a, std::vector<PathSourceFragmentReference> b) {
  normalize_fragments(a);
  normalize_fragments(b);
  return a == b;
}

const std::vector<PathSourceFragmentReference>* exact_emitted_path_fragments(const SourceOutputOwnershipRecord& record) {
  if (record.kind != SourceOutputKind::kDrawingPathGroup || !record.partition_exact) return nullptr;
  return &record.partitioned_fragments;
}

const SourceOutputOwnershipRecord* unique_ownership_record(const SourcePageOutputOwnershipState& state,
                                                           std::uint64_t token) {
  return unique_with_token(state.records, token, &SourceOutputOwnershipRecord::token);
}

const SourceOutputManifestRecord* unique_manifest_record(const SourcePageOutputOwnershipState& state,
                                                         std::uint64_t token) {
  return unique_with_token(state.manifest_records, token, &SourceOutputManifestRecord::output_token);
}

bool rect_valid(const nimbel::common::Rect& rect) {
  return std::isfinite(rect.left) && std::isfinite(rect.top) && std::isfinite(rect.right) &&
         std::isfinite(rect.bottom) && rect.left < rect.right && rect.top < rect.bottom;
}

bool rects_overlap(const nimbel::common::Rect& a, const nimbel::common::Rect& b) {
  return rect_valid(a) && rect_valid(b) && a.left <= b.right && b.left <= a.right && a.top <= b.bottom &&
         b.top <= a.bottom;
}

PdfSourceObjectBBox to_source_bbox(const nimbel::common::Rect& rect) {
  return {static_cast<float>(rect.left), static_cast<float>(rect.top), static_cast<float>(rect.right),
          static_cast<float>(rect.bottom)};
}

bool record_has_normal_blend(const SourcePathPaintRecord& record) {
  return record.blend_mode.empty() || record.blend_mode == "Normal" || record.blend_mode == "normal";
}

SourceRecordMap record_map(const base::PdfSourcePageObjects& index) {
  SourceRecordMap map;
  map.reserve(index.records.size());
  for (const base::PdfSourceObjectRecord& record : index.records) map.emplace(record.source_id, &record);
  return map;
}

std::uint32_t top_level_form_ancestor(std::uint32_t id, const SourceRecordMap& map) {
  std::unordered_set<std::uint32_t> visited;
  std::uint32_t form = 0;
  while (id != 0 && visited.insert(id).second) {
    const auto found = map.find(id);
    if (found == map.end()) break;
    if (found->second->type == PdfSourceObjectType::kForm) form = id;
    id = found->second->parent_id;
  }
  return form;
}

bool source_bbox_valid(const PdfSourceObjectBBox& box) {
  return std::isfinite(box.left) && std::isfinite(box.top) && std::isfinite(box.right) && std::isfinite(box.bottom) &&
         !box.is_empty();
}

bool extend_bbox(PdfSourceObjectBBox& box, const PdfSourceObjectBBox& other, bool& seen) {
  if (!source_bbox_valid(other)) return false;
  if (!seen) {
    box = other;
    seen = true;
    return true;
  }
  box = {std::min(box.left, other.left), std::min(box.top, other.top), std::max(box.right, other.right),
         std::max(box.bottom, other.bottom)};
  return true;
}

void fold_paint_range(std::uint32_t& min, std::uint32_t& max, std::uint32_t first, std::uint32_t last) {
  min = std::min(min, first);
  max = std::max(max, last);
}

}  // namespace detail
}  // namespace morvent::conversion::docx
