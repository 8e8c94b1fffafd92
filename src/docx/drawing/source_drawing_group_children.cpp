#include "docx/drawing/source_drawing_group_children.h"

#include <algorithm>
#include <map>

#include "docx/drawing/source_drawing_group_common.h"
#include "docx/evidence/source_path_paint_snapshot.h"
#include "pdf/source/pdf_source_page_objects.h"

namespace morvent::conversion::docx {

namespace {

constexpr char kRecordIndexInvalid[] = "path-record-index-invalid";
constexpr char kVisualBoundsIncomplete[] = "path-visual-bounds-incomplete";
constexpr char kRenderCapabilityUnsupported[] = "path-render-capability-unsupported";
constexpr char kDuplicateChildClaim[] = "duplicate-child-geometry-claim";
constexpr char kShapeClaimIncomplete[] = "editable-output-shape-claim-incomplete";
constexpr char kRasterOwnershipIncomplete[] = "raster-output-shape-ownership-incomplete";
constexpr char kPictureBoxInvalid[] = "picture-source-bbox-invalid";
constexpr char kPictureRecordMissing[] = "picture-source-record-missing";
constexpr char kPictureOwnershipIncomplete[] = "picture-output-ownership-incomplete";
constexpr char kPicturePixelsInexact[] = "picture-pixel-selection-inexact";
constexpr char kCompoundBoxInvalid[] = "compound-vector-bbox-invalid";
constexpr char kCompoundPrefix[] = "editable-compound-";

template <typename T>
void sort_unique(std::vector<T>& values) {
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
}

// Exact (E), clean (C), all filled (F) and of known support (S) over a path child's records.
struct PathChildFlags {
  bool exact;
  bool clean;
  bool filled;
  bool known_support;
};

// Folds one paint record into the child; the record index is valid.
void add_path_record(SourceDrawingChildPlan& child, const SourcePathPaintRecord& record, std::uint64_t index,
                     SourceDrawingPathClaimCache& claims, const std::optional<OutputShapeKey>& filter,
                     bool& box_seen, std::set<GeometryClaimKey>& taken, PathChildFlags& flags) {
  child.source_ids.insert(child.source_ids.end(), record.source_object_ids.begin(), record.source_object_ids.end());
  detail::fold_paint_range(child.paint_order_min, child.paint_order_max,
                           static_cast<std::uint32_t>(record.paint_order_first),
                           static_cast<std::uint32_t>(record.paint_order_last));
  if (!record.visual_bounds_complete ||
      !detail::extend_bbox(child.source_bbox, detail::to_source_bbox(record.visual_bounds), box_seen)) {
    child.blockers.emplace_back(kVisualBoundsIncomplete);
    flags.exact = flags.clean = false;
  }
  for (SourcePathPaintBlocker blocker : record.blockers) {
    child.blockers.emplace_back(source_path_paint_blocker_to_string(blocker));
    flags.clean = false;
  }
  if (record.has_advanced_paint || record.has_soft_mask || !detail::record_has_normal_blend(record)) {
    child.blockers.emplace_back(kRenderCapabilityUnsupported);
    flags.clean = false;
  }
  const std::vector<std::string>& claim_blockers = claims.blockers_for(index);
  if (!claim_blockers.empty()) flags.exact = flags.clean = false;
  child.blockers.insert(child.blockers.end(), claim_blockers.begin(), claim_blockers.end());
  for (const SourceDrawingGeometryClaim& claim : claims.claims_for(index)) {
    if (filter && output_shape_key(claim) != *filter) continue;
    if (!taken.insert(geometry_claim_key(claim)).second) {
      child.blockers.emplace_back(kDuplicateChildClaim);
      flags.exact = flags.clean = false;
      continue;
    }
    child.geometry_claims.push_back(claim);
    child.output_tokens.push_back(claim.output_token);
  }
  flags.filled = flags.filled && record.has_fill;
  flags.known_support = flags.known_support && record.support_kind != SourcePathSupportKind::kUnknown;
}

std::uint64_t claimed_geometries(const std::vector<SourceDrawingGeometryClaim>& claims) {
  std::uint64_t count = 0;
  for (const SourceDrawingGeometryClaim& claim : claims) count += claim.geometry_end - claim.geometry_begin;
  return count;
}

// A working run of the coalescing pass.
struct CompoundVectorRun {
  SourceDrawingChildPlan child;
  OutputShapeKey key;
  std::vector<std::uint64_t> clip_signature;
  std::uint64_t geometry_count = 0;
  std::uint64_t segment_count = 0;
  bool clip_exact = false;
};

// The index entry of a child that may merge with the run before it; null when it may not.
const DmlOutputShapeRecord* merge_candidate_shape(const SourceDrawingChildPlan& child,
                                                  const SourcePathPaintSnapshot& snapshot,
                                                  const DmlOutputShapeIndex& output_shapes, OutputShapeKey& key,
                                                  std::vector<std::uint64_t>& signature) {
  if (child.kind != SourceDrawingChildKind::kVector || !child.blockers.empty()) return nullptr;
  if (!single_output_shape_key(child, key)) return nullptr;
  const auto found = output_shapes.find(key);
  if (found == output_shapes.end() || found->second.group == nullptr || !found->second.group->vmlFallback.empty() ||
      found->second.shape == nullptr) {
    return nullptr;
  }
  return exact_child_clip_stack(child, snapshot, signature) ? &found->second : nullptr;
}

// Whether the run may take a child of `key` drawn in `shape` with `signature`.
bool run_accepts(const CompoundVectorRun& run, const DmlOutputShapeIndex& output_shapes, const OutputShapeKey& key,
                 const DmlOutputShapeRecord& shape, const std::vector<std::uint64_t>& signature) {
  const auto found = output_shapes.find(run.key);
  if (found == output_shapes.end() || !run.clip_exact || run.key.first != key.first ||
      run.clip_signature != signature || found->second.shape == nullptr ||
      !same_dml_shape_style(*found->second.shape, *shape.shape)) {
    return false;
  }
  return !split_ordered_child_output_shape_runs(run.child).empty() &&
         output_shape_extends_single_contiguous_run(run.child, key);
}

}  // namespace

SourceDrawingChildPlan make_path_child(const std::vector<std::uint64_t>& record_indices,
                                       const SourcePathPaintSnapshot& snapshot,
                                       const SourcePageOutputOwnershipState& state, SourceDrawingPathClaimCache& claims,
                                       std::string id, bool require_complete_shapes,
                                       std::optional<OutputShapeKey> shape_filter) {
  SourceDrawingChildPlan child;
  child.id = std::move(id);
  child.paint_record_indices = record_indices;
  child.paint_order_max = 0;
  const bool any = !record_indices.empty();
  PathChildFlags flags{any, any, any, any};
  bool box_seen = false;
  std::set<GeometryClaimKey> taken;
  for (std::uint64_t index : record_indices) {
    if (index >= snapshot.records.size()) {
      child.blockers.emplace_back(kRecordIndexInvalid);
      flags.exact = false;
      continue;
    }
    add_path_record(child, snapshot.records[index], index, claims, shape_filter, box_seen, taken, flags);
  }
  sort_unique(child.source_ids);
  sort_unique(child.output_tokens);
  child.output_shape_count = output_shape_keys(child.geometry_claims).size();
  if (child.geometry_claims.empty() || (shape_filter && child.output_shape_count != 1)) {
    child.blockers.emplace_back(kShapeClaimIncomplete);
    flags.exact = flags.clean = false;
  }
  child.claimed_geometry_count = claimed_geometries(child.geometry_claims);
  if (require_complete_shapes && !claims_cover_complete_output_shapes(child.geometry_claims, state)) {
    child.blockers.emplace_back(kRasterOwnershipIncomplete);
    flags.clean = false;
  }
  normalize_blockers(child.blockers);
  child.vector_exact = flags.exact;
  if (require_complete_shapes && flags.clean && flags.filled && flags.known_support) {
    child.multi_shape = child.output_shape_count >= 2;
    if (child.multi_shape) {
      child.kind = SourceDrawingChildKind::kRaster;
      child.output_slot_count = 1;
      child.output_geometry_count = 0;
      return child;
    }
  }
  if (flags.exact) {
    child.kind = SourceDrawingChildKind::kVector;
    child.output_slot_count = child.output_shape_count;
    child.output_geometry_count = child.claimed_geometry_count;
  }
  return child;
}

SourceDrawingChildPlan make_picture_child(const SourceOutputOwnershipRecord& record,
                                          const base::PdfSourcePageObjects& index, std::string id) {
  SourceDrawingChildPlan child;
  child.id = std::move(id);
  child.source_ids = record.source_ids;
  detail::normalize_source_ids(child.source_ids);
  child.output_shape_count = child.output_slot_count = 1;
  child.paint_order_max = 0;
  child.picture_exact = record.exact && record.pixel_selection_exact && !child.source_ids.empty();
  bool box_seen = false;
  for (std::uint32_t source_id : child.source_ids) {
    const base::PdfSourceObjectRecord* source = index.find_record(source_id);
    if (source == nullptr) {
      child.blockers.emplace_back(kPictureRecordMissing);
      child.picture_exact = false;
      continue;
    }
    detail::fold_paint_range(child.paint_order_min, child.paint_order_max, source->first_paint_order,
                             source->last_paint_order);
    if (!detail::extend_bbox(child.source_bbox, source->bbox, box_seen)) {
      child.blockers.emplace_back(kPictureBoxInvalid);
      child.picture_exact = false;
    }
  }
  if (!record.exact) child.blockers.emplace_back(kPictureOwnershipIncomplete);
  if (!record.pixel_selection_exact) child.blockers.emplace_back(kPicturePixelsInexact);
  normalize_blockers(child.blockers);
  if (record.token != 0) child.output_tokens = {record.token};
  if (child.picture_exact) child.kind = SourceDrawingChildKind::kPicture;
  return child;
}

void append_editable_output_shape_children(const std::vector<std::uint64_t>& record_indices,
                                           const std::set<std::uint64_t>& excluded,
                                           const SourcePathPaintSnapshot& snapshot,
                                           const SourcePageOutputOwnershipState& state,
                                           SourceDrawingPathClaimCache& claims,
                                           std::vector<SourceDrawingChildPlan>& children, std::uint64_t& counter) {
  std::map<OutputShapeKey, std::vector<std::uint64_t>> by_shape;
  std::vector<std::uint64_t> unresolved;
  for (std::uint64_t index : record_indices) {
    if (excluded.contains(index)) continue;
    if (index >= snapshot.records.size() || !claims.blockers_for(index).empty() || claims.claims_for(index).empty()) {
      unresolved.push_back(index);
      continue;
    }
    for (const OutputShapeKey& key : output_shape_keys(claims.claims_for(index))) by_shape[key].push_back(index);
  }
  for (auto& [key, indices] : by_shape) {
    sort_unique(indices);
    const std::string id = "editable-shape-" + std::to_string(key.first) + "-" + std::to_string(key.second);
    children.push_back(make_path_child(indices, snapshot, state, claims, id, false, key));
    ++counter;
  }
  for (std::uint64_t index : unresolved) {
    children.push_back(
        make_path_child({index}, snapshot, state, claims, "unresolved-path-" + std::to_string(counter), false));
    ++counter;
  }
}

bool single_output_shape_key(const SourceDrawingChildPlan& child, OutputShapeKey& key) {
  const std::vector<OutputShapeKey> keys = output_shape_keys(child.geometry_claims);
  if (keys.size() != 1) return false;
  key = keys.front();
  return true;
}

std::vector<OutputShapeKey> ordered_child_output_shapes(const SourceDrawingChildPlan& child) {
  std::vector<OutputShapeKey> keys;
  for (const SourceDrawingGeometryClaim& claim : child.geometry_claims) {
    if (!claim.valid()) continue;
    const OutputShapeKey key = output_shape_key(claim);
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
  }
  return keys;
}

std::vector<std::vector<OutputShapeKey>> split_ordered_child_output_shape_runs(const SourceDrawingChildPlan& child) {
  std::vector<std::vector<OutputShapeKey>> runs;
  for (const OutputShapeKey& key : output_shape_keys(child.geometry_claims)) {
    if (runs.empty() || runs.back().back().first != key.first || runs.back().back().second + 1 != key.second) {
      runs.emplace_back();
    }
    runs.back().push_back(key);
  }
  return runs;
}

bool output_shape_extends_single_contiguous_run(const SourceDrawingChildPlan& child, const OutputShapeKey& key) {
  const auto runs = split_ordered_child_output_shape_runs(child);
  return runs.size() == 1 && runs.front().back().first == key.first && runs.front().back().second + 1 == key.second;
}

bool exact_child_clip_stack(const SourceDrawingChildPlan& child, const SourcePathPaintSnapshot& snapshot,
                            std::vector<std::uint64_t>& signature) {
  if (child.paint_record_indices.empty()) return false;
  for (std::size_t i = 0; i < child.paint_record_indices.size(); ++i) {
    const std::uint64_t index = child.paint_record_indices[i];
    if (index >= snapshot.records.size()) return false;
    const auto& clip = snapshot.records[index].clip_signature;
    if (i == 0) {
      signature = clip;
    } else if (clip != signature) {
      return false;
    }
  }
  return true;
}

bool path_records_proven_disjoint(std::uint64_t a, std::uint64_t b, const SourcePathPaintSnapshot& snapshot) {
  if (a == b || a >= snapshot.records.size() || b >= snapshot.records.size()) return false;
  const SourcePathPaintRecord& first = snapshot.records[a];
  const SourcePathPaintRecord& second = snapshot.records[b];
  if (first.visual_bounds_complete && second.visual_bounds_complete &&
      !detail::rects_overlap(first.visual_bounds, second.visual_bounds)) {
    return true;
  }
  return snapshot.curve_hulls_are_proven_disjoint(a, b) ||
         snapshot.support_relation(a, b, nullptr, nullptr) == SourcePathSupportRelation::kDisjoint;
}

bool children_proven_disjoint(const SourceDrawingChildPlan& a, const SourceDrawingChildPlan& b,
                              const SourcePathPaintSnapshot& snapshot) {
  if (a.paint_record_indices.empty() || b.paint_record_indices.empty()) return false;
  for (std::uint64_t x : a.paint_record_indices) {
    for (std::uint64_t y : b.paint_record_indices) {
      if (!path_records_proven_disjoint(x, y, snapshot)) return false;
    }
  }
  return true;
}

void merge_compound_vector_child(SourceDrawingChildPlan& target, SourceDrawingChildPlan&& other) {
  target.paint_record_indices.insert(target.paint_record_indices.end(), other.paint_record_indices.begin(),
                                     other.paint_record_indices.end());
  sort_unique(target.paint_record_indices);
  target.source_ids.insert(target.source_ids.end(), other.source_ids.begin(), other.source_ids.end());
  detail::normalize_source_ids(target.source_ids);
  target.output_tokens.insert(target.output_tokens.end(), other.output_tokens.begin(), other.output_tokens.end());
  sort_unique(target.output_tokens);
  target.geometry_claims.insert(target.geometry_claims.end(), other.geometry_claims.begin(),
                                other.geometry_claims.end());
  detail::fold_paint_range(target.paint_order_min, target.paint_order_max, other.paint_order_min,
                           other.paint_order_max);
  bool seen = detail::source_bbox_valid(target.source_bbox);
  if (!detail::extend_bbox(target.source_bbox, other.source_bbox, seen)) target.blockers.emplace_back(kCompoundBoxInvalid);
  target.output_shape_count += other.output_shape_count;
  target.output_slot_count = 1;
  target.claimed_geometry_count += other.claimed_geometry_count;
  target.output_geometry_count = target.claimed_geometry_count;
  if (!target.compound_merged) target.id = kCompoundPrefix + target.id;
  target.compound_merged = true;
  normalize_blockers(target.blockers);
}

std::uint64_t coalesce_editable_children_in_output_order(std::vector<SourceDrawingChildPlan>& children,
                                                         const SourcePathPaintSnapshot& snapshot,
                                                         const DmlOutputShapeIndex& output_shapes) {
  std::vector<CompoundVectorRun> runs;
  std::uint64_t folded = 0;
  for (SourceDrawingChildPlan& child : children) {
    OutputShapeKey key;
    std::vector<std::uint64_t> signature;
    const DmlOutputShapeRecord* shape = merge_candidate_shape(child, snapshot, output_shapes, key, signature);
    if (shape == nullptr) {
      runs.push_back({std::move(child), {}, {}, 0, 0, false});
      continue;
    }
    bool merged = false;
    for (std::size_t r = runs.size(); r-- > 0;) {
      CompoundVectorRun& run = runs[r];
      if (!run_accepts(run, output_shapes, key, *shape, signature)) continue;
      const bool fits = run.geometry_count + shape->geometry_count <= kCompoundMaxGeometries &&
                        run.segment_count + shape->segment_count <= kCompoundMaxSegments;
      bool disjoint = fits;
      for (std::size_t later = r; disjoint && later < runs.size(); ++later) {
        disjoint = children_proven_disjoint(child, runs[later].child, snapshot);
      }
      if (disjoint) {
        folded += child.output_shape_count;
        merge_compound_vector_child(run.child, std::move(child));
        run.geometry_count += shape->geometry_count;
        run.segment_count += shape->segment_count;
        merged = true;
      }
      break;
    }
    if (!merged) runs.push_back({std::move(child), key, std::move(signature), shape->geometry_count,
                                 shape->segment_count, true});
  }
  children.clear();
  for (CompoundVectorRun& run : runs) children.push_back(std::move(run.child));
  return folded;
}

}  // namespace morvent::conversion::docx
