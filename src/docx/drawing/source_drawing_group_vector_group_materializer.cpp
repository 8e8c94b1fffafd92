/*
 * Joins the shapes of two or more emitted path groups into one drawing group and carries their
 * ownership over to the new shapes. Member groups are gathered first, then the plan's children are
 * cut into runs and put in paint order, and each run becomes one new child. The map from old
 * shapes to new places, filled while building, then drives the rewriting of the ownership
 * partitions. Closing checks compare the result with the counters and sources collected at the
 * start. Each step relies on what the one before it left in the replacement, so the order is
 * fixed.
 */
#include "docx/drawing/source_drawing_group_vector_group_materializer.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "docx/drawing/source_drawing_group_children.h"
#include "docx/drawing/source_drawing_group_common.h"
#include "docx/drawing/source_drawing_group_materializer_common.h"
#include "docx/drawing/source_drawing_group_output_shapes.h"
#include "docx/drawing/source_drawing_group_vector_shape_ops.h"

namespace morvent::conversion::docx {

namespace {

using razizov::model::DrawingPathGroupProperties;
using razizov::model::DrawingPathShapeProperties;
using Replacement = SourceDrawingOutputPatch::VectorDrawingGroupReplacement;
using Partition = SourceOutputOwnershipRecord::PathShapePartition;
using GroupsByToken = std::map<std::uint64_t, const DrawingPathGroupProperties*>;

// A contiguous run of one group's shapes drawn by one child.
struct OrderedVectorRun {
  // Points into the plan's children, so the plan must stay unchanged while runs exist. The keys
  // pair a token with a shape index and must not be empty, since sorting reads the first one. The
  // paint range is that of the whole child, even when the child yields several runs.
  const SourceDrawingChildPlan* child = nullptr;
  std::uint64_t token = 0;
  std::vector<OutputShapeKey> keys;
  std::uint32_t paint_order_min = 0;
  std::uint32_t paint_order_max = 0;
};

bool fail(std::string& reason, const char* text) {
  reason = text;
  return false;
}

// Equal bounds are valid and describe a child painted at a single order.
bool paint_range_valid(const SourceDrawingChildPlan& child) {
  return child.paint_order_min != base::kNoSourcePaintOrder && child.paint_order_max != base::kNoSourcePaintOrder &&
         child.paint_order_min <= child.paint_order_max;
}

// A token that occurs twice is refused, because a lookup could not tell which group it means. The
// map stores pointers into the emitted groups, which must not move while it is in use.
bool index_groups(const SourceDrawingCompileInput& input, GroupsByToken& groups) {
  for (std::size_t i = 0; i < input.emitted_groups->size(); ++i) {
    if (!groups.emplace((*input.emitted_group_tokens)[i], &(*input.emitted_groups)[i]).second) return false;
  }
  return true;
}

// Takes each replaced group's frame, placement, sources and counters into the replacement.
bool take_member_groups(const SourceDrawingGroupPlan& plan, const SourcePageOutputOwnershipState& state,
                        const GroupsByToken& groups, Replacement& replacement, std::string& reason) {
  // Sorting a copy makes the result independent of the plan's token order: the lowest token is the
  // one that supplies the placement.
  std::vector<std::uint64_t> tokens = plan.vector_group_tokens;
  std::sort(tokens.begin(), tokens.end());
  bool first = true;
  for (std::uint64_t token : tokens) {
    const auto found = groups.find(token);
    const SourceOutputOwnershipRecord* record = detail::unique_ownership_record(state, token);
    const SourceOutputManifestRecord* manifest = detail::unique_manifest_record(state, token);
    // The group is dereferenced only in the last condition, after a missing entry has been ruled
    // out.
    if (found == groups.end() || record == nullptr || manifest == nullptr || !record->exact ||
        record->kind != SourceOutputKind::kDrawingPathGroup || !ownership_covers_drawing_group(*record, *found->second)) {
      return fail(reason, "vector-group-output-evidence-incomplete");
    }
    const DrawingPathGroupProperties& group = *found->second;
    replacement.shapes_before += group.shapes.size();
    replacement.geometries_before += count_drawing_path_group_geometry(group);
    auto& target = replacement.group;
    // Wrap, anchors and the behind-text flag come from the first group alone. Later groups only
    // widen the frame and raise the relative height, so heights 10 and 14 give 14.
    if (first) {
      target.frame = group.frame;
      target.relativeHeight = manifest->relative_height;
      target.behindDoc = manifest->behind_text;
      target.horizontalRelativeFrom = group.horizontalRelativeFrom;
      target.verticalRelativeFrom = group.verticalRelativeFrom;
      target.wrap = group.wrap;
      first = false;
    } else {
      target.frame = union_source_drawing_group_rects(target.frame, group.frame);
      target.relativeHeight = std::max(target.relativeHeight, manifest->relative_height);
    }
    auto& ownership = replacement.ownership;
    // Lists are simply appended here and may hold repeats until remap_partitions normalizes them.
    ownership.source_ids.insert(ownership.source_ids.end(), record->source_ids.begin(), record->source_ids.end());
    ownership.fragments.insert(ownership.fragments.end(), record->fragments.begin(), record->fragments.end());
    ownership.raster_source_facts.kind_mask |= record->raster_source_facts.kind_mask;
  }
  // The flag is still set when no token was visited, and that is refused too.
  return !first || fail(reason, "vector-group-output-evidence-incomplete");
}

// Within each emitted group, puts the runs back in shape order at the places its runs hold: that
// group already stacks its shapes so, and nested paint ranges of its children cannot say better.
void keep_emitted_shape_order(std::vector<OrderedVectorRun>& runs) {
  // Example: runs in the order token 7 shape 2, token 8 shape 0, token 7 shape 1. Token 7 holds
  // places 0 and 2, so its shapes 1 and 2 go there in that order, and token 8 keeps place 1.
  std::map<std::uint64_t, std::vector<std::size_t>> places;
  for (std::size_t i = 0; i < runs.size(); ++i) places[runs[i].token].push_back(i);
  for (const auto& [token, at] : places) {
    std::vector<OrderedVectorRun> members;
    // Runs are moved out here and written back below. Each index sits in exactly one list, so no
    // slot stays emptied.
    for (std::size_t i : at) members.push_back(std::move(runs[i]));
    std::stable_sort(members.begin(), members.end(), [](const OrderedVectorRun& a, const OrderedVectorRun& b) {
      return a.keys.front().second < b.keys.front().second;
    });
    for (std::size_t k = 0; k < at.size(); ++k) runs[at[k]] = std::move(members[k]);
  }
}

// A run of another group must be painted after everything placed before it.
bool runs_keep_paint_order(const std::vector<OrderedVectorRun>& runs) {
  std::uint32_t painted_max = 0;
  for (std::size_t i = 1; i < runs.size(); ++i) {
    // The running maximum is needed because ranges may nest. With 1 to 5 and 2 to 3 from one
    // group, then 4 to 6 from another, the direct predecessor ends at 3, but 5 has already been
    // painted and the order is refused.
    painted_max = std::max(painted_max, runs[i - 1].paint_order_max);
    // Equal bounds count as an overlap. Runs of the same group are not compared, since their shape
    // order already decides.
    if (runs[i - 1].token != runs[i].token && painted_max >= runs[i].paint_order_min) return false;
  }
  return true;
}

bool collect_runs(const SourceDrawingGroupPlan& plan, const SourcePageOutputOwnershipState& state,
                  const GroupsByToken& groups, std::vector<OrderedVectorRun>& runs, std::string& reason) {
  for (const SourceDrawingChildPlan& child : plan.children) {
    // A child must be an unblocked vector drawn from exactly one token and claiming whole shapes,
    // because shapes are copied or merged whole later on.
    if (child.kind != SourceDrawingChildKind::kVector || !child.blockers.empty() || child.output_tokens.size() != 1 ||
        !claims_cover_complete_output_shapes(child.geometry_claims, state)) {
      return fail(reason, "vector-group-child-incomplete");
    }
    const std::uint64_t token = child.output_tokens.front();
    const auto group = groups.find(token);
    if (group == groups.end() || !paint_range_valid(child)) return fail(reason, "vector-group-child-token-missing");
    const std::vector<OutputShapeKey> keys = output_shape_keys(child.geometry_claims);
    // This proves each index lies within its group, which build_shapes relies on when it indexes
    // without a check.
    const bool keys_valid = std::all_of(keys.begin(), keys.end(), [&](const OutputShapeKey& key) {
      return key.first == token && key.second < group->second->shapes.size();
    });
    // Looks for repeats within one child; a shape claimed by two children is caught later, when
    // its location is entered twice.
    if (keys.empty() || !keys_valid || std::adjacent_find(keys.begin(), keys.end()) != keys.end()) {
      return fail(reason, "vector-group-child-shape-invalid");
    }
    for (auto& run : split_ordered_child_output_shape_runs(child)) {
      runs.push_back({&child, token, std::move(run), child.paint_order_min, child.paint_order_max});
    }
  }
  // The first shape index and then the child id break ties between equal paint ranges, so the
  // outcome does not hang on the sort.
  std::sort(runs.begin(), runs.end(), [](const OrderedVectorRun& a, const OrderedVectorRun& b) {
    return std::tie(a.paint_order_min, a.paint_order_max, a.keys.front().second, a.child->id) <
           std::tie(b.paint_order_min, b.paint_order_max, b.keys.front().second, b.child->id);
  });
  // Must come before the paint check, which judges the final sequence of runs.
  keep_emitted_shape_order(runs);
  return runs_keep_paint_order(runs) || fail(reason, "vector-group-child-paint-order-overlap");
}

// One new group child per run, recording where each emitted shape's geometries went.
bool build_shapes(const std::vector<OrderedVectorRun>& runs, const GroupsByToken& groups, Replacement& replacement,
                  std::map<OutputShapeKey, MaterializedShapeLocation>& locations, std::string& reason) {
  for (const OrderedVectorRun& run : runs) {
    const DrawingPathGroupProperties& group = *groups.at(run.token);
    DrawingPathShapeProperties shape;
    // A lone shape is copied as it is. Several shapes may become one only if the plan marked the
    // child as merged.
    if (run.keys.size() == 1) {
      shape = group.shapes[run.keys.front().second];
    } else {
      if (!run.child->compound_merged) return fail(reason, "vector-group-child-not-mergeable");
      std::vector<std::uint64_t> indices;
      for (const auto& key : run.keys) indices.push_back(key.second);
      if (!merge_drawing_path_shapes(group, indices, shape)) return fail(reason, "vector-group-shape-rebase-failed");
    }
    const std::uint64_t new_index = replacement.shapes_after;
    std::uint64_t offset = 0;
    // Paths are taken to follow each other in key order. If shapes with 2 and 3 paths become child
    // 4, the first is located at child 4, offset 0 and the second at child 4, offset 2.
    for (const auto& key : run.keys) {
      if (!locations.emplace(key, MaterializedShapeLocation{new_index, offset}).second) {
        return fail(reason, "vector-group-shape-claimed-twice");
      }
      offset += group.shapes[key.second].paths.size();
    }
    // The merged shape must hold just as many paths as its parts, 5 in that example, or the
    // offsets would point at the wrong geometry.
    if (shape.paths.size() != offset) return fail(reason, "vector-group-geometry-count-mismatch");
    replacement.geometries_after += offset;
    replacement.group.children.emplace_back(std::move(shape));
    ++replacement.shapes_after;
  }
  return true;
}

bool remap_partitions(const SourceDrawingGroupPlan& plan, const SourcePageOutputOwnershipState& state,
                      const std::map<OutputShapeKey, MaterializedShapeLocation>& locations,
                      SourceOutputOwnershipRecord& ownership, std::string& reason) {
  for (std::uint64_t token : plan.vector_group_tokens) {
    const SourceOutputOwnershipRecord* record = detail::unique_ownership_record(state, token);
    if (record == nullptr) return fail(reason, "vector-group-ownership-missing");
    // Taken by value, so the page's ownership state keeps its old numbering.
    for (Partition partition : record->shape_partitions) {
      const auto found = locations.find({token, partition.shape_index});
      // A partition whose shape went into no run has no location, so a plan that leaves out an
      // owned shape is refused here.
      if (!partition.resolved || found == locations.end()) return fail(reason, "vector-group-ownership-remap-incomplete");
      partition.shape_index = found->second.shape_index;
      // Both ends shift by the same offset: geometries 1 to 3 of a shape placed at offset 2 become
      // 3 to 5.
      partition.geometry_begin += found->second.geometry_offset;
      partition.geometry_end += found->second.geometry_offset;
      ownership.shape_partitions.push_back(std::move(partition));
    }
  }
  detail::normalize_source_ids(ownership.source_ids);
  normalize_fragments(ownership.fragments);
  // Gives the partitions a fixed order by new shape and geometry, whatever order the tokens came
  // in.
  std::sort(ownership.shape_partitions.begin(), ownership.shape_partitions.end(),
            [](const Partition& a, const Partition& b) {
              return std::tie(a.shape_index, a.geometry_begin, a.geometry_end, a.path_index) <
                     std::tie(b.shape_index, b.geometry_begin, b.geometry_end, b.path_index);
            });
  return true;
}

// Every geometry of every new child is owned by exactly one partition.
bool partitions_tile_children(const Replacement& replacement, std::string& reason) {
  std::vector<std::vector<bool>> covered;
  for (const auto& child : replacement.group.children) {
    // Each child must hold a path shape, or the access throws; build_shapes adds no other kind.
    covered.emplace_back(std::get<DrawingPathShapeProperties>(child).paths.size(), false);
  }
  for (const Partition& partition : replacement.ownership.shape_partitions) {
    // Ranges exclude their end, so an empty range is refused and an end equal to the path count is
    // allowed. The test must precede the indexing below.
    if (partition.shape_index >= covered.size() || partition.geometry_begin >= partition.geometry_end ||
        partition.geometry_end > covered[partition.shape_index].size()) {
      return fail(reason, "vector-group-ownership-range-invalid");
    }
    auto& row = covered[partition.shape_index];
    for (std::uint64_t g = partition.geometry_begin; g < partition.geometry_end; ++g) {
      if (row[g]) return fail(reason, "vector-group-ownership-overlap");
      row[g] = true;
    }
  }
  const bool complete = std::all_of(covered.begin(), covered.end(), [](const std::vector<bool>& row) {
    // A child without paths would pass the inner test trivially, hence the separate check for an
    // empty row.
    return !row.empty() && std::all_of(row.begin(), row.end(), [](bool flag) { return flag; });
  });
  return complete || fail(reason, "vector-group-postcondition-failed");
}

// Repeats the totals across the whole group: sources must match the plan, and 12 geometries before
// must still be 12 after. Having at least one shape is required here because the tiling check also
// passes with no children.
bool postconditions_hold(const SourceDrawingGroupPlan& plan, const Replacement& replacement) {
  return detail::source_id_sets_equal(replacement.ownership.source_ids, plan.source_ids) &&
         replacement.shapes_after >= 1 && replacement.shapes_after <= replacement.shapes_before &&
         replacement.geometries_after == replacement.geometries_before &&
         razizov::model::drawing_group_is_serializable(replacement.group);
}

}  // namespace

// Expects a freshly made replacement, since counters and lists are added to rather than reset.
// After a refusal it may be partly filled and should be dropped.
bool materialize_multi_token_vector_group(const SourceDrawingCompileInput& input, const SourceDrawingGroupPlan& plan,
                                          Replacement& replacement, std::string& reason) {
  if (!plan.vector_group_ready || plan.vector_group_tokens.size() < 2 || input.ownership_state == nullptr ||
      input.emitted_groups == nullptr || input.emitted_group_tokens == nullptr ||
      input.emitted_groups->size() != input.emitted_group_tokens->size()) {
    return fail(reason, "vector-group-input-incomplete");
  }
  const SourcePageOutputOwnershipState& state = *input.ownership_state;
  GroupsByToken groups;
  if (!index_groups(input, groups)) return fail(reason, "vector-group-token-not-unique");
  replacement.id = plan.id;
  replacement.tokens = plan.vector_group_tokens;
  replacement.group.name = "Source Drawing Vector Group " + plan.id;
  replacement.group.inlineMode = 0;
  // The token is left unset here; the commit issues it when the group is added to the page.
  replacement.ownership.page_number = state.page_number;
  replacement.ownership.kind = SourceOutputKind::kDrawingGroup;
  replacement.ownership.placements = static_cast<std::uint8_t>(SourceOutputPlacement::kBody);
  // Set ahead of the checks, so these flags mean something only if the function returns true.
  replacement.ownership.pixel_selection_exact = replacement.ownership.exact = true;
  std::vector<OrderedVectorRun> runs;
  std::map<OutputShapeKey, MaterializedShapeLocation> locations;
  if (!take_member_groups(plan, state, groups, replacement, reason) ||
      !collect_runs(plan, state, groups, runs, reason) || !build_shapes(runs, groups, replacement, locations, reason) ||
      !remap_partitions(plan, state, locations, replacement.ownership, reason) ||
      !partitions_tile_children(replacement, reason)) {
    return false;
  }
  return postconditions_hold(plan, replacement) || fail(reason, "vector-group-postcondition-failed");
}

}  // namespace morvent::conversion::docx
