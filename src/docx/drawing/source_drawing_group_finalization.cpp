#include "docx/drawing/source_drawing_group_finalization.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "docx/drawing/source_drawing_group_children.h"
#include "docx/evidence/source_path_paint_snapshot.h"
#include "pdf/source/pdf_source_page_objects.h"

namespace morvent::conversion::docx {

namespace {

using base::PdfSourceObjectFlag;
using base::PdfSourceObjectType;
using Kind = SourceDrawingChildKind;

constexpr char kInexactInventory[] = "page-word-anchor-inventory-inexact";

bool child_less(const SourceDrawingChildPlan& a, const SourceDrawingChildPlan& b) {
  return std::tie(a.paint_order_min, a.paint_order_max, a.id) < std::tie(b.paint_order_min, b.paint_order_max, b.id);
}

// The sets finalisation reads off the children.
struct ChildOutputSets {
  std::set<std::uint64_t> all_tokens;
  std::set<std::uint64_t> picture_tokens;
  std::set<OutputShapeKey> shape_keys;
  std::set<GeometryClaimKey> claim_keys;
  std::set<OutputShapeKey> vector_shape_keys;
  std::set<GeometryClaimKey> vector_claim_keys;
  std::map<OutputShapeKey, std::set<std::string>> raster_owners;
  bool has_vector = false;
  bool has_raster = false;
};

ChildOutputSets child_output_sets(const SourceDrawingGroupPlan& plan) {
  ChildOutputSets sets;
  for (const SourceDrawingChildPlan& child : plan.children) {
    sets.all_tokens.insert(child.output_tokens.begin(), child.output_tokens.end());
    if (child.kind == Kind::kPicture) sets.picture_tokens.insert(child.output_tokens.begin(), child.output_tokens.end());
    sets.has_vector = sets.has_vector || child.kind == Kind::kVector;
    sets.has_raster = sets.has_raster || child.kind == Kind::kRaster;
    for (const SourceDrawingGeometryClaim& claim : child.geometry_claims) {
      if (claim.output_token != 0) sets.all_tokens.insert(claim.output_token);
      sets.shape_keys.insert(output_shape_key(claim));
      sets.claim_keys.insert(geometry_claim_key(claim));
      if (child.kind == Kind::kVector) {
        sets.vector_shape_keys.insert(output_shape_key(claim));
        sets.vector_claim_keys.insert(geometry_claim_key(claim));
      } else if (child.kind == Kind::kRaster) {
        sets.raster_owners[output_shape_key(claim)].insert(child.id);
      }
    }
  }
  return sets;
}

std::uint64_t geometry_sum(const std::set<GeometryClaimKey>& keys) {
  std::uint64_t sum = 0;
  for (const auto& [token, shape, begin, end] : keys) sum += end - begin;
  return sum;
}

void fold_children(SourceDrawingGroupPlan& plan) {
  plan.source_ids.clear();
  plan.paint_order_min = base::kNoSourcePaintOrder;
  plan.paint_order_max = 0;
  bool box_seen = false;
  for (const SourceDrawingChildPlan& child : plan.children) {
    plan.source_ids.insert(plan.source_ids.end(), child.source_ids.begin(), child.source_ids.end());
    detail::fold_paint_range(plan.paint_order_min, plan.paint_order_max, child.paint_order_min, child.paint_order_max);
    if (!detail::extend_bbox(plan.source_bbox, child.source_bbox, box_seen)) plan.blockers.emplace_back("child-bbox-invalid");
    if (child.kind == Kind::kBlocked) plan.blockers.emplace_back("child-blocked");
    if (!child.blockers.empty()) plan.blockers.emplace_back("child-evidence-incomplete");
  }
  detail::normalize_source_ids(plan.source_ids);
}

void count_outputs(SourceDrawingGroupPlan& plan, const ChildOutputSets& sets) {
  for (const auto& [key, owners] : sets.raster_owners) {
    if (sets.vector_shape_keys.contains(key) || owners.size() != 1) plan.blockers.emplace_back("group-output-shape-split");
  }
  plan.output_shape_count = sets.picture_tokens.size() + sets.shape_keys.size();
  plan.output_slot_count = static_cast<std::uint64_t>(
      std::count_if(plan.children.begin(), plan.children.end(), [](const SourceDrawingChildPlan& child) {
        return child.kind == Kind::kVector || child.kind == Kind::kRaster || child.kind == Kind::kPicture;
      }));
  plan.claimed_geometry_count = geometry_sum(sets.claim_keys);
  plan.output_geometry_count = geometry_sum(sets.vector_claim_keys);
  const bool no_reduction = plan.output_slot_count >= plan.output_shape_count;
  if (sets.has_raster) {
    if (no_reduction) plan.blockers.emplace_back("no-word-object-reduction");
    if (!sets.has_vector) plan.blockers.emplace_back("whole-unit-raster-not-hybrid");
  } else if (sets.all_tokens.size() < 2 && no_reduction) {
    plan.blockers.emplace_back("no-top-level-object-reduction");
  }
}

const char* interleaving_blocker(PdfSourceObjectType type) {
  switch (type) {
    case PdfSourceObjectType::kPath: return "external-path-interleaving";
    case PdfSourceObjectType::kText: return "external-text-interleaving";
    default: return "external-graphic-interleaving";
  }
}

void check_external_interleaving(SourceDrawingGroupPlan& plan, const base::PdfSourcePageObjects& index) {
  if (plan.paint_order_min == base::kNoSourcePaintOrder) return;
  for (const base::PdfSourceObjectRecord& record : index.records) {
    if (record.type == PdfSourceObjectType::kForm || record.paint_order == base::kNoSourcePaintOrder ||
        record.paint_order < plan.paint_order_min || record.paint_order > plan.paint_order_max ||
        std::binary_search(plan.source_ids.begin(), plan.source_ids.end(), record.source_id) ||
        std::binary_search(plan.absorbed_path_ids.begin(), plan.absorbed_path_ids.end(), record.source_id)) {
      continue;
    }
    plan.blockers.emplace_back(interleaving_blocker(record.type));
  }
}

bool page_anchor_inventory_exact(const SourcePageOutputOwnershipState& state) {
  if (!state.body_inventory.complete) return false;
  return std::all_of(state.predicted_anchor_barriers.begin(), state.predicted_anchor_barriers.end(),
                     [](const WordAnchorBarrierPredictionRecord& anchor) {
                       if (anchor.barrier.layer.placement != SourceOutputPlacement::kBody || !anchor.barrier.rect) {
                         return true;
                       }
                       return anchor.identity_exact && anchor.geometry_exact &&
                              word_layer_fact_has_exact_anchor_order(anchor.barrier.layer);
                     });
}

bool is_document_content_text_layer(const WordLayerFact& layer) {
  return layer.placement == SourceOutputPlacement::kBody && layer.container == SourceOutputContainer::kDocumentContent &&
         layer.z_order_scheme == WordZOrderScheme::kNoComparableOrder && layer.plane == WordLayerPlane::kTextLayer &&
         layer.placement_known && layer.container_known && layer.z_order_scheme_known && layer.plane_known;
}

// The form flags that bar a form-subtree plan, in the order they are tested.
constexpr SourceFlagBlocker kFormFlagBlockers[] = {
    {PdfSourceObjectFlag::kVisibleText, "form-contains-visible-text"},
    {PdfSourceObjectFlag::kTextClip, "form-has-text-clip"},
    {PdfSourceObjectFlag::kSoftMask, "form-has-soft-mask"},
    {PdfSourceObjectFlag::kNonNormalBlend, "form-has-non-normal-blend"},
    {PdfSourceObjectFlag::kOverprint, "form-has-external-backdrop"},
    {PdfSourceObjectFlag::kKnockoutGroup, "form-is-knockout-group"},
};

}  // namespace

void validate_group_geometry_claims(SourceDrawingGroupPlan& plan, const SourcePageOutputOwnershipState& state) {
  std::set<std::uint64_t> tokens;
  std::vector<GeometryClaimKey> claimed;
  for (const SourceDrawingChildPlan& child : plan.children) {
    for (const SourceDrawingGeometryClaim& claim : child.geometry_claims) {
      if (!claim.valid()) {
        plan.blockers.emplace_back("group-geometry-claim-invalid");
        continue;
      }
      tokens.insert(claim.output_token);
      claimed.push_back(geometry_claim_key(claim));
    }
  }
  std::vector<GeometryClaimKey> partitions;
  for (std::uint64_t token : tokens) {
    const auto record = std::find_if(state.records.begin(), state.records.end(),
                                     [token](const SourceOutputOwnershipRecord& r) { return r.token == token; });
    if (record == state.records.end() || record->kind != SourceOutputKind::kDrawingPathGroup || !record->exact ||
        !record->partition_exact) {
      plan.blockers.emplace_back("group-output-ownership-incomplete");
      continue;
    }
    for (const auto& partition : record->shape_partitions) {
      if (partition.resolved && partition.geometry_begin < partition.geometry_end) {
        partitions.emplace_back(token, partition.shape_index, partition.geometry_begin, partition.geometry_end);
      } else {
        plan.blockers.emplace_back("group-output-partition-incomplete");
      }
    }
  }
  std::sort(claimed.begin(), claimed.end());
  std::sort(partitions.begin(), partitions.end());
  if (claimed != partitions) plan.blockers.emplace_back("group-geometry-claim-not-exact");
}

void finalize_group(SourceDrawingGroupPlan& plan, const base::PdfSourcePageObjects& index,
                    const SourcePageOutputOwnershipState& state) {
  std::stable_sort(plan.children.begin(), plan.children.end(), child_less);
  fold_children(plan);
  validate_group_geometry_claims(plan, state);
  count_outputs(plan, child_output_sets(plan));
  check_external_interleaving(plan, index);
  normalize_blockers(plan.blockers);
  std::sort(plan.children.begin(), plan.children.end(), child_less);
  plan.ready = plan.blockers.empty() && !plan.children.empty();
}

void validate_front_plane_anchor_inventory(SourceDrawingGroupPlan& plan, const SourcePageOutputOwnershipState& state,
                                           const std::vector<std::uint64_t>& tokens, std::int32_t low,
                                           std::int32_t high, const FrontPlaneBlockerTexts& texts) {
  if (!state.body_inventory.complete) {
    plan.blockers.emplace_back(texts.inexact);
    return;
  }
  std::map<std::uint64_t, std::uint64_t> counts;
  for (std::uint64_t token : tokens) counts.emplace(token, 0);
  for (const WordAnchorBarrierPredictionRecord& anchor : state.predicted_anchor_barriers) {
    const WordLayerFact& layer = anchor.barrier.layer;
    if (layer.placement != SourceOutputPlacement::kBody || !anchor.barrier.rect) continue;
    if (!anchor.identity_exact || !word_layer_fact_has_exact_anchor_order(layer)) {
      plan.blockers.emplace_back(texts.inexact);
      continue;
    }
    const auto counted = counts.find(anchor.barrier.output_token);
    if (counted != counts.end()) {
      ++counted->second;
      if (layer.z_order_scheme != WordZOrderScheme::kDrawingRelativeHeight) plan.blockers.emplace_back(texts.inexact);
      continue;
    }
    if (word_layer_fact_is_behind_text(layer)) continue;
    if (layer.z_order_scheme != WordZOrderScheme::kDrawingRelativeHeight) {
      plan.blockers.emplace_back(texts.cross_stack);
      continue;
    }
    if (!word_layer_fact_is_in_front_of_text(layer)) {
      plan.blockers.emplace_back(texts.inexact);
      continue;
    }
    if (layer.relative_height >= low && layer.relative_height <= high) plan.blockers.emplace_back(texts.interleaving);
  }
  if (std::any_of(counts.begin(), counts.end(), [](const auto& entry) { return entry.second != 1; })) {
    plan.blockers.emplace_back(texts.inexact);
  }
}

void validate_document_content_plane_migration(SourceDrawingGroupPlan& plan,
                                               const SourcePageOutputOwnershipState& state, const char* inexact,
                                               const char* interleaving) {
  const bool box_valid = detail::source_bbox_valid(plan.source_bbox);
  const base::PdfSourceObjectBBox& box = plan.source_bbox;
  for (const WordDocumentContentBarrierRecord& barrier : state.document_content_barriers) {
    if (barrier.page_number != state.page_number) continue;
    const SourceOutputRect& rect = barrier.rect;
    const bool rect_valid = rect.right > rect.left && rect.top < rect.bottom;
    if (box_valid && rect_valid &&
        !(rect.right >= box.left && rect.left <= box.right && rect.bottom >= box.top && rect.top <= box.bottom)) {
      continue;
    }
    const bool exact = barrier.identity_exact && barrier.geometry_exact && is_document_content_text_layer(barrier.layer);
    plan.blockers.emplace_back(exact ? interleaving : inexact);
  }
}

void require_exact_page_anchor_inventory(SourceDrawingPagePlan& page_plan, const SourcePageOutputOwnershipState& state) {
  if (page_anchor_inventory_exact(state)) return;
  for (SourceDrawingGroupPlan& plan : page_plan.groups) {
    if (!plan.ready) continue;
    plan.blockers.emplace_back(kInexactInventory);
    normalize_blockers(plan.blockers);
    plan.ready = false;
  }
}

SourceDrawingGroupPlan build_form_group(const base::PdfSourceObjectRecord& form,
                                        const std::vector<std::uint64_t>& record_indices,
                                        const SourcePathPaintSnapshot& snapshot,
                                        const SourcePageOutputOwnershipState& state,
                                        SourceDrawingPathClaimCache& claims, const base::PdfSourcePageObjects& index,
                                        const SourceRecordMap& map, std::int32_t page_number) {
  SourceDrawingGroupPlan plan;
  plan.unit_kind = SourceDrawingUnitKind::kFormSubtree;
  std::uint64_t counter = 0;
  append_editable_output_shape_children(record_indices, {}, snapshot, state, claims, plan.children, counter);
  for (const SourceOutputOwnershipRecord& record : state.records) {
    if (record.kind != SourceOutputKind::kRasterImage || record.source_ids.empty()) continue;
    const bool under_form = std::all_of(record.source_ids.begin(), record.source_ids.end(), [&](std::uint32_t id) {
      return source_is_descendant_of(id, form.source_id, map);
    });
    if (!under_form) continue;
    plan.children.push_back(make_picture_child(record, index, "form-picture-" + std::to_string(counter)));
    ++counter;
  }
  const auto& clipped = snapshot.clipped_out_source_ids;
  for (const base::PdfSourceObjectRecord& record : index.records) {
    if (record.type == PdfSourceObjectType::kPath && source_is_descendant_of(record.source_id, form.source_id, map) &&
        std::binary_search(clipped.begin(), clipped.end(), record.source_id)) {
      plan.absorbed_path_ids.push_back(record.source_id);
    }
  }
  detail::normalize_source_ids(plan.absorbed_path_ids);
  append_flag_blockers(form, kFormFlagBlockers, plan.blockers);
  finalize_group(plan, index, state);
  plan.id = stable_unit_id(page_number, plan.unit_kind, plan.source_ids);
  return plan;
}

}  // namespace morvent::conversion::docx
