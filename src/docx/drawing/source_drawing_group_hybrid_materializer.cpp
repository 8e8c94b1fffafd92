#include "docx/drawing/source_drawing_group_hybrid_materializer.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "docx/drawing/source_drawing_group_children.h"
#include "docx/drawing/source_drawing_group_common.h"
#include "docx/drawing/source_drawing_group_materializer_common.h"
#include "docx/drawing/source_drawing_group_output_shapes.h"
#include "docx/drawing/source_drawing_group_vector_shape_ops.h"
#include "pdf/source/pdf_source_render_session.h"
#include "utils/vel_cv_utils.h"

namespace morvent::conversion::docx {

namespace {

using razizov::model::DrawingPathGroupProperties;
using razizov::model::DrawingPathShapeProperties;
using Replacement = SourceDrawingOutputPatch::HybridDrawingGroupReplacement;
using Partition = SourceOutputOwnershipRecord::PathShapePartition;
using GroupsByToken = std::map<std::uint64_t, const DrawingPathGroupProperties*>;
using RecordsByToken = std::map<std::uint64_t, const SourceOutputOwnershipRecord*>;
using ShapeUsage = std::map<std::uint64_t, std::vector<int>>;
using VectorLocations = std::map<OutputShapeKey, MaterializedShapeLocation>;

constexpr float kRasterScale = 4.0f;
constexpr std::uint8_t kAnySelection = 1;

// What one child of the plan adds to the group.
struct HybridChildMaterialization {
  const SourceDrawingChildPlan* child = nullptr;
  std::vector<OutputShapeKey> output_shapes;
  std::vector<DrawingPathShapeProperties> shapes;  // empty for a raster child
};

bool fail(std::string& reason, const char* text) {
  reason = text;
  return false;
}

bool plain_path_group_slot(const SourceOutputManifestRecord& slot, const DrawingPathGroupProperties& group) {
  return slot.kind == SourceOutputKind::kDrawingPathGroup && slot.placement == SourceOutputPlacement::kBody &&
         slot.container == SourceOutputContainer::kPageDrawing && slot.anchor_form == kAnchoredDrawing &&
         slot.anchored && !slot.text_flow_wrap && slot.emitted && slot.relative_height == group.relativeHeight &&
         slot.behind_text == group.behindDoc;
}

// Takes each claimed token's group and record, and the group's frame, plane and height.
bool take_tokens(const SourceDrawingCompileInput& input, const std::set<std::uint64_t>& tokens,
                 GroupsByToken& groups, RecordsByToken& records, Replacement& replacement,
                 std::vector<std::uint32_t>& ids, std::string& reason) {
  GroupsByToken emitted;
  for (std::size_t i = 0; i < input.emitted_groups->size(); ++i) {
    if (!emitted.emplace((*input.emitted_group_tokens)[i], &(*input.emitted_groups)[i]).second) {
      return fail(reason, "hybrid-output-token-not-unique");
    }
  }
  const SourcePageOutputOwnershipState& state = *input.ownership_state;
  auto& target = replacement.group;
  for (std::uint64_t token : tokens) {
    const auto group = emitted.find(token);
    const auto* record = detail::unique_ownership_record(state, token);
    const auto* slot = detail::unique_manifest_record(state, token);
    if (group == emitted.end() || record == nullptr || slot == nullptr) return fail(reason, "hybrid-output-evidence-missing");
    const DrawingPathGroupProperties& paths = *group->second;
    if (!plain_path_group_slot(*slot, paths)) return fail(reason, "hybrid-output-slot-not-exact");
    if (!paths.vmlFallback.empty() || paths.horizontalRelativeFrom != "page" || paths.verticalRelativeFrom != "page" ||
        !ownership_covers_drawing_group(*record, paths)) {
      return fail(reason, "hybrid-path-token-not-closed");
    }
    if (groups.empty()) {
      target.frame = paths.frame;
      target.horizontalRelativeFrom = paths.horizontalRelativeFrom;
      target.verticalRelativeFrom = paths.verticalRelativeFrom;
      target.wrap = paths.wrap;
      target.behindDoc = paths.behindDoc;
      target.relativeHeight = slot->relative_height;
    } else {
      if (paths.behindDoc != target.behindDoc || paths.horizontalRelativeFrom != target.horizontalRelativeFrom ||
          paths.verticalRelativeFrom != target.verticalRelativeFrom || paths.wrap != target.wrap) {
        return fail(reason, "hybrid-output-plane-mismatch");
      }
      target.frame = union_source_drawing_group_rects(target.frame, paths.frame);
      target.relativeHeight = std::max(target.relativeHeight, slot->relative_height);
    }
    groups.emplace(token, &paths);
    records.emplace(token, record);
    ids.insert(ids.end(), record->source_ids.begin(), record->source_ids.end());
    replacement.shapes_before += paths.shapes.size();
    replacement.geometries_before += count_drawing_path_group_geometry(paths);
  }
  return true;
}

// The child's shape keys, each inside its token's group and counted once in `usage`.
bool claim_child_shapes(const SourceDrawingChildPlan& child, const GroupsByToken& groups, ShapeUsage& usage,
                        std::vector<OutputShapeKey>& keys, std::string& reason) {
  keys = ordered_child_output_shapes(child);
  if (keys.empty()) return fail(reason, "hybrid-child-shape-claim-invalid");
  std::set<OutputShapeKey> seen;
  for (const OutputShapeKey& key : keys) {
    const auto group = groups.find(key.first);
    if (group == groups.end() || key.second >= group->second->shapes.size()) {
      return fail(reason, "hybrid-child-shape-location-invalid");
    }
    if (!seen.insert(key).second) return fail(reason, "hybrid-child-shape-claim-invalid");
    ++usage[key.first][key.second];
  }
  return true;
}

bool collect_hybrid_child_materializations(const SourceDrawingGroupPlan& plan, const GroupsByToken& groups,
                                           const SourcePageOutputOwnershipState& state,
                                           std::vector<HybridChildMaterialization>& materializations,
                                           ShapeUsage& usage, std::string& reason) {
  std::set<std::uint32_t> rastered;
  for (const SourceDrawingChildPlan& child : plan.children) {
    if (child.kind != SourceDrawingChildKind::kVector && child.kind != SourceDrawingChildKind::kRaster) {
      return fail(reason, "hybrid-child-representation-unsupported");
    }
    if (!child.blockers.empty() || child.source_ids.empty() ||
        !claims_cover_complete_output_shapes(child.geometry_claims, state)) {
      return fail(reason, "hybrid-child-output-shape-incomplete");
    }
    HybridChildMaterialization made{&child, {}, {}};
    if (!claim_child_shapes(child, groups, usage, made.output_shapes, reason)) return false;
    if (child.kind == SourceDrawingChildKind::kRaster) {
      if (!child.multi_shape) return fail(reason, "hybrid-raster-child-not-capable");
      for (std::uint32_t id : child.source_ids) {
        if (!rastered.insert(id).second) return fail(reason, "hybrid-raster-source-shared");
      }
    } else if (made.output_shapes.size() == 1) {
      const auto& key = made.output_shapes.front();
      made.shapes.push_back(groups.at(key.first)->shapes[key.second]);
    } else {
      if (!child.compound_merged) return fail(reason, "hybrid-vector-child-not-mergeable");
      std::vector<const DrawingPathShapeProperties*> members;
      for (const auto& key : made.output_shapes) members.push_back(&groups.at(key.first)->shapes[key.second]);
      DrawingPathShapeProperties merged;
      if (!merge_drawing_path_shape_sequence(members, merged)) return fail(reason, "hybrid-vector-rebase-failed");
      made.shapes.push_back(std::move(merged));
    }
    materializations.push_back(std::move(made));
  }
  const bool exact = std::all_of(usage.begin(), usage.end(), [](const auto& entry) {
    return std::all_of(entry.second.begin(), entry.second.end(), [](int count) { return count == 1; });
  });
  return exact || fail(reason, "hybrid-shape-partition-not-exact");
}

// The picture stands for exactly the sources of the shapes it replaces, and no kept shape draws one.
bool raster_child_sources_match_shapes(const SourceDrawingChildPlan& child, const std::vector<OutputShapeKey>& keys,
                                       const RecordsByToken& records) {
  const std::set<OutputShapeKey> replaced(keys.begin(), keys.end());
  const std::set<std::uint32_t> sources(child.source_ids.begin(), child.source_ids.end());
  std::vector<std::uint32_t> collected;
  for (const auto& [token, record] : records) {
    for (const Partition& partition : record->shape_partitions) {
      const bool touches = std::any_of(partition.source_ids.begin(), partition.source_ids.end(),
                                       [&sources](std::uint32_t id) { return sources.contains(id); });
      if (!replaced.contains({token, partition.shape_index})) {
        if (touches) return false;
        continue;
      }
      const bool inside = std::all_of(partition.source_ids.begin(), partition.source_ids.end(),
                                      [&sources](std::uint32_t id) { return sources.contains(id); });
      if (!touches || !partition.resolved || !inside) return false;
      collected.insert(collected.end(), partition.source_ids.begin(), partition.source_ids.end());
    }
  }
  detail::normalize_source_ids(collected);
  return !collected.empty() && detail::source_id_sets_equal(collected, child.source_ids);
}

bool add_raster_picture(const SourceDrawingCompileInput& input, const HybridChildMaterialization& made,
                        base::PdfSourceRenderSession& session, const RecordsByToken& records,
                        Replacement& replacement, std::set<OutputShapeKey>& raster_shapes, std::string& reason) {
  const SourceDrawingChildPlan& child = *made.child;
  if (!raster_child_sources_match_shapes(child, made.output_shapes, records)) {
    return fail(reason, "hybrid-raster-source-shape-mismatch");
  }
  base::PdfSourceRenderRequest request;
  request.page_index = input.page_index;
  request.source_ids = child.source_ids;
  request.output_bbox = child.source_bbox;
  request.scale = kRasterScale;
  request.selection_policy = kAnySelection;
  const base::PdfSourceRenderResult rendered = session.render(request, *input.object_index);
  if (rendered.status != base::PdfSourceRenderStatus::kSuccess) {
    reason = rendered.reason.empty() ? "hybrid-raster-render-failed" : "hybrid-raster-" + rendered.reason;
    return false;
  }
  razizov::model::DrawingGroupPicture picture;
  const auto& box = rendered.output_bbox;
  picture.frame = {truncated_emu(box.left), truncated_emu(box.top), truncated_emu(box.right), truncated_emu(box.bottom)};
  picture.extension = "png";
  picture.name = "Source Drawing Raster " + child.id;
  if (!utils::VelCVUtils::encode_image_by_mat(rendered.image, "png", picture.bytes)) {
    return fail(reason, "hybrid-raster-png-encode-failed");
  }
  replacement.group.frame = union_source_drawing_group_rects(replacement.group.frame, picture.frame);
  replacement.group.children.emplace_back(std::move(picture));
  ++replacement.pictures_made;
  raster_shapes.insert(made.output_shapes.begin(), made.output_shapes.end());
  return true;
}

bool add_vector_shapes(const HybridChildMaterialization& made, const GroupsByToken& groups, Replacement& replacement,
                       VectorLocations& locations, std::string& reason) {
  std::uint64_t offset = 0;
  const std::uint64_t child_index = replacement.group.children.size();
  for (const OutputShapeKey& key : made.output_shapes) {
    if (!locations.emplace(key, MaterializedShapeLocation{child_index, offset}).second) {
      return fail(reason, "hybrid-vector-shape-claimed-twice");
    }
    offset += groups.at(key.first)->shapes[key.second].paths.size();
  }
  for (const DrawingPathShapeProperties& shape : made.shapes) {
    replacement.geometries_after += shape.paths.size();
    replacement.group.children.emplace_back(shape);
    ++replacement.vector_shapes_made;
  }
  return true;
}

bool remap_hybrid_ownership(const RecordsByToken& records, const std::set<OutputShapeKey>& raster_shapes,
                            const VectorLocations& locations, SourceOutputOwnershipRecord& out, std::string& reason) {
  out = {};
  out.kind = SourceOutputKind::kDrawingGroup;
  out.pixel_selection_exact = out.exact = true;
  std::size_t fragment_total = 0;
  std::vector<PathSourceFragmentReference> emitted;
  bool first = true;
  for (const auto& [token, record] : records) {
    if (record == nullptr || !record->exact || !record->blockers.empty() ||
        record->kind != SourceOutputKind::kDrawingPathGroup || !record->partition_exact) {
      return fail(reason, "hybrid-ownership-input-incomplete");
    }
    if (first) out.page_number = record->page_number;
    if (record->page_number != out.page_number) return fail(reason, "hybrid-ownership-page-mismatch");
    first = false;
    out.source_ids.insert(out.source_ids.end(), record->source_ids.begin(), record->source_ids.end());
    out.fragments.insert(out.fragments.end(), record->fragments.begin(), record->fragments.end());
    fragment_total += record->fragments.size();
    out.raster_source_facts.kind_mask |= record->raster_source_facts.kind_mask;
    out.placements |= record->placements;
    out.pixel_selection_exact = out.pixel_selection_exact && record->pixel_selection_exact;
    for (Partition partition : record->shape_partitions) {
      const OutputShapeKey key{token, partition.shape_index};
      if (raster_shapes.contains(key)) continue;
      const auto location = locations.find(key);
      if (location == locations.end()) return fail(reason, "hybrid-ownership-shape-index-invalid");
      if (!partition.resolved || partition.fragments.empty()) {
        return fail(reason, "hybrid-ownership-vector-partition-incomplete");
      }
      emitted.insert(emitted.end(), partition.fragments.begin(), partition.fragments.end());
      partition.shape_index = location->second.shape_index;
      partition.geometry_begin += location->second.geometry_offset;
      partition.geometry_end += location->second.geometry_offset;
      out.shape_partitions.push_back(std::move(partition));
    }
  }
  std::sort(out.shape_partitions.begin(), out.shape_partitions.end(), [](const Partition& a, const Partition& b) {
    return std::tie(a.shape_index, a.geometry_begin, a.geometry_end, a.path_index) <
           std::tie(b.shape_index, b.geometry_begin, b.geometry_end, b.path_index);
  });
  detail::normalize_source_ids(out.source_ids);
  normalize_fragments(out.fragments);
  if (first || out.fragments.size() < fragment_total) return fail(reason, "hybrid-ownership-source-fragments-duplicate");
  const std::size_t emitted_total = emitted.size();
  normalize_fragments(emitted);
  const bool owned = std::all_of(emitted.begin(), emitted.end(), [&out](const PathSourceFragmentReference& f) {
    return std::binary_search(out.fragments.begin(), out.fragments.end(), f, fragment_less);
  });
  if (emitted.size() < emitted_total || !owned) return fail(reason, "hybrid-ownership-emitted-fragments-invalid");
  for (const auto& fragment : out.fragments) {
    if (!std::binary_search(emitted.begin(), emitted.end(), fragment, fragment_less)) {
      out.unpartitioned_fragments.push_back(fragment);
    }
  }
  out.partitioned_fragments = std::move(emitted);
  out.partition_exact = true;
  return true;
}

std::set<std::uint64_t> claimed_tokens(const SourceDrawingGroupPlan& plan) {
  std::set<std::uint64_t> tokens;
  for (const auto& child : plan.children) {
    for (const auto& claim : child.geometry_claims) {
      if (claim.output_token != 0) tokens.insert(claim.output_token);
    }
  }
  return tokens;
}

}  // namespace

bool source_render_session_is_open(const base::PdfSourceRenderSession* session) {
  return session != nullptr && session->is_open();
}

bool materialize_pure_path_hybrid_group(const SourceDrawingCompileInput& input, const SourceDrawingGroupPlan& plan,
                                        base::PdfSourceRenderSession& session, Replacement& replacement,
                                        std::string& reason) {
  if (!plan.ready || input.object_index == nullptr || input.ownership_state == nullptr ||
      input.emitted_groups == nullptr || input.emitted_group_tokens == nullptr || input.page_index < 0) {
    return fail(reason, "hybrid-input-incomplete");
  }
  const std::set<std::uint64_t> tokens = claimed_tokens(plan);
  if (plan.children.empty() || tokens.empty() || input.emitted_groups->size() != input.emitted_group_tokens->size()) {
    return fail(reason, "hybrid-output-token-set-incomplete");
  }
  GroupsByToken groups;
  RecordsByToken records;
  std::vector<std::uint32_t> ids;
  if (!take_tokens(input, tokens, groups, records, replacement, ids, reason)) return false;
  if (!detail::source_id_sets_equal(ids, plan.source_ids)) return fail(reason, "hybrid-source-set-not-exact");
  ShapeUsage usage;
  for (const auto& [token, group] : groups) usage[token].assign(group->shapes.size(), 0);
  std::vector<HybridChildMaterialization> materializations;
  if (!collect_hybrid_child_materializations(plan, groups, *input.ownership_state, materializations, usage, reason)) {
    return false;
  }
  replacement.id = plan.id;
  replacement.tokens.assign(tokens.begin(), tokens.end());
  replacement.group.inlineMode = 0;
  replacement.group.name = "Source Drawing Group Hybrid " + plan.id;
  std::set<OutputShapeKey> raster_shapes;
  VectorLocations locations;
  for (const HybridChildMaterialization& made : materializations) {
    const bool added = made.child->kind == SourceDrawingChildKind::kRaster
                           ? add_raster_picture(input, made, session, records, replacement, raster_shapes, reason)
                           : add_vector_shapes(made, groups, replacement, locations, reason);
    if (!added) return false;
  }
  reason.clear();
  const bool built = replacement.pictures_made >= 1 && replacement.vector_shapes_made >= 1 &&
                     replacement.group.children.size() < replacement.shapes_before &&
                     remap_hybrid_ownership(records, raster_shapes, locations, replacement.ownership, reason) &&
                     razizov::model::drawing_group_is_serializable(replacement.group);
  if (!built && reason.empty()) reason = "hybrid-postcondition-failed";
  return built;
}

}  // namespace morvent::conversion::docx
