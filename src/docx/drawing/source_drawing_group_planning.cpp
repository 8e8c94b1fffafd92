/*
 * Turns the painted records of one source page into drawing-group plans and joins them in id
 * order. plan_source_drawing_group_output_page runs the planners in turn and hands them one claim
 * cache and one output shape index, both built once per page. The form and path planners first
 * split the records into those under a single top-level form and loose paths. Plans with raster
 * and vector children must then pass a chain of checks against the emitted output. Planners answer
 * missing evidence with an empty list, so the tests at their start must stay ahead of the
 * dereferences.
 */
#include "docx/drawing/source_drawing_group_planning.h"

#include <algorithm>
#include <map>
#include <set>

#include "docx/drawing/source_drawing_group_atomic_picture_evidence.h"
#include "docx/drawing/source_drawing_group_children.h"
#include "docx/drawing/source_drawing_group_common.h"
#include "docx/drawing/source_drawing_group_finalization.h"
#include "docx/drawing/source_drawing_group_leaf_planner.h"
#include "docx/drawing/source_drawing_group_mixed_evidence.h"
#include "docx/drawing/source_drawing_group_path_planner.h"
#include "docx/drawing/source_drawing_group_vector_planner.h"
#include "docx/evidence/source_path_paint_snapshot.h"
#include "pdf/source/pdf_source_page_objects.h"

namespace morvent::conversion::docx {

namespace {

using FormMap = std::map<std::uint32_t, std::vector<std::uint64_t>>;

// Ids compare as strings, character by character, so an id ending in -10-0 comes before one ending
// in -7-0. std::sort does not keep plans with equal ids in their input order.
void sort_by_id(SourceDrawingPathPlanResult& plans) {
  std::sort(plans.begin(), plans.end(),
            [](const SourceDrawingGroupPlan& a, const SourceDrawingGroupPlan& b) { return a.id < b.id; });
}

// The elements are moved out, so the source list keeps its length but its plans must not be read
// afterwards.
void append(SourceDrawingPathPlanResult& to, SourceDrawingPathPlanResult&& from) {
  to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

// A null index counts as invalid, so a caller that passes this test may dereference the pointer.
bool index_valid(const SourceDrawingCompileInput& input) {
  return input.object_index != nullptr && input.object_index->valid;
}

bool ownership_valid(const SourceDrawingCompileInput& input) {
  return input.ownership_state != nullptr && input.ownership_state->valid;
}

// An empty snapshot is treated like a null one, since neither gives a planner anything to group.
bool has_paint_records(const SourceDrawingCompileInput& input) {
  return input.paint_snapshot != nullptr && !input.paint_snapshot->records.empty();
}

// Adds the reason and clears ready in one step, so a plan blocked here cannot still look usable.
void block_group(SourceDrawingGroupPlan& plan, std::string text) {
  plan.blockers.push_back(std::move(text));
  normalize_blockers(plan.blockers);
  plan.ready = false;
}

// Records whose sources all lie under one top-level form go to that form; the others are paths.
void split_form_records(const SourcePathPaintSnapshot& snapshot, const SourceRecordMap& map, FormMap& forms,
                        std::vector<std::uint64_t>* paths) {
  for (const SourcePathPaintRecord& record : snapshot.records) {
    // Clipped-out records enter neither list, so no form plan or path unit is built from them.
    if (record.clipped_out) continue;
    // The set collapses equal ancestors. Sources 12 and 13 both under form 5 give {5}, and the
    // record goes to forms[5]; {0, 5} or {5, 9} has two entries, and the record is a path.
    // Ancestor 0 stands for no form, and a record without source ids leaves the set empty, so both
    // of those are paths too.
    std::set<std::uint32_t> ancestors;
    for (std::uint32_t id : record.source_object_ids) ancestors.insert(detail::top_level_form_ancestor(id, map));
    if (ancestors.size() == 1 && *ancestors.begin() != 0) {
      forms[*ancestors.begin()].push_back(record.record_index);
    } else if (paths != nullptr) {
      // A caller that wants forms alone passes null, as the mixed planner does, and the loose
      // record is then dropped.
      paths->push_back(record.record_index);
    }
  }
}

// Dereferences the snapshot, the ownership state and the index without a test, so callers must
// check them first. FormMap is ordered, so the plans come out by ascending form id.
SourceDrawingPathPlanResult form_plans(const SourceDrawingCompileInput& input, const FormMap& forms,
                                       const SourceRecordMap& map, SourceDrawingPathClaimCache& claims) {
  SourceDrawingPathPlanResult plans;
  for (const auto& [ancestor, records] : forms) {
    const auto found = map.find(ancestor);
    // A form that is not in the map yields no plan, and its paint records are not handed back to
    // the paths.
    if (found == map.end()) continue;
    plans.push_back(build_form_group(*found->second, records, *input.paint_snapshot, *input.ownership_state, claims,
                                     *input.object_index, map, input.page_number));
  }
  return plans;
}

// The hybrid checks of one candidate; the first failure blocks it.
class HybridClosureCheck {
 public:
  // Keeps references to the plan and the input, so both must outlive the object. The members fill
  // up as the checks run and are not reset, so one object serves one plan and one call of run().
  HybridClosureCheck(SourceDrawingGroupPlan& plan, const SourceDrawingCompileInput& input)
      : plan_(plan), input_(input) {}

  void run() {
    // The order matters: check_tokens fills groups_ and claims_, check_outputs walks claims_ and
    // fills tokens_, covered_ and the layer range, and the last two checks read those. The chain
    // stops at the first failure, before a later check can work on half-filled state.
    if (!check_tokens() || !check_outputs() || !check_sources() || !check_interleaving()) return;
    if (!behind_text_) {
      // Plans in front of the text get one more check over the same tokens and height range, with
      // its own three blocker texts.
      validate_front_plane_anchor_inventory(plan_, *input_.ownership_state, tokens_, low_, high_,
                                            {"hybrid-front-plane-inventory-inexact", "hybrid-cross-stack-order-unproven",
                                             "hybrid-output-layer-interleaving"});
    }
    // Brings ready in line with blockers added by the front-plane check. The flag is cleared here
    // but not set, so a plan leaves run() ready only if it came in ready and has no blockers.
    normalize_blockers(plan_.blockers);
    if (!plan_.blockers.empty()) plan_.ready = false;
  }

 private:
  // The result is false in every case, so a check can record its reason and fail in a single
  // return expression.
  bool block(const char* text) {
    block_group(plan_, text);
    return false;
  }

  bool check_tokens() {
    // Tokens and groups are parallel lists; with unequal lengths the index loop below could run
    // past the end of the token list.
    if (input_.ownership_state == nullptr || input_.emitted_groups == nullptr || input_.emitted_group_tokens == nullptr ||
        input_.emitted_groups->size() != input_.emitted_group_tokens->size()) {
      return block("hybrid-output-input-incomplete");
    }
    for (std::size_t i = 0; i < input_.emitted_groups->size(); ++i) {
      // emplace refuses a token that is already present, because a repeated token would leave open
      // which group a claim belongs to.
      if (!groups_.emplace((*input_.emitted_group_tokens)[i], &(*input_.emitted_groups)[i]).second) {
        return block("hybrid-output-token-not-unique");
      }
    }
    for (const auto& child : plan_.children) {
      for (const auto& claim : child.geometry_claims) {
        // Claims with output token 0 are left out. The rest are filed by token so that
        // check_outputs can judge one output at a time.
        if (claim.output_token != 0) claims_[claim.output_token].push_back(claim);
      }
    }
    // Without a token the loop in check_outputs would pass without testing anything, so an empty
    // set has to fail here.
    return !claims_.empty() || block("hybrid-output-token-set-empty");
  }

  bool check_outputs() {
    const SourcePageOutputOwnershipState& state = *input_.ownership_state;
    for (const auto& [token, claims] : claims_) {
      // Pushed before the checks because a size of 1 further down marks the first token. claims_
      // is ordered, so tokens_ is ascending and free of repeats.
      tokens_.push_back(token);
      const auto group = groups_.find(token);
      const auto* record = detail::unique_ownership_record(state, token);
      const auto* slot = detail::unique_manifest_record(state, token);
      // The lookups are tested before the later conditions read through them. The claims must
      // cover whole output shapes, because a partly claimed shape would leave some of its geometry
      // outside the plan.
      if (group == groups_.end() || record == nullptr || slot == nullptr || !record->exact ||
          !record->blockers.empty() || record->kind != SourceOutputKind::kDrawingPathGroup ||
          !record->partition_exact || !ownership_covers_drawing_group(*record, *group->second) ||
          !claims_cover_complete_output_shapes(claims, state)) {
        return block("hybrid-output-ownership-incomplete");
      }
      // A group without exact fragments adds nothing to covered_, so its sources are missing in
      // check_sources unless another group brings them.
      if (const auto* fragments = detail::exact_emitted_path_fragments(*record)) {
        const auto ids = fragment_source_ids(*fragments);
        covered_.insert(covered_.end(), ids.begin(), ids.end());
      }
      if (!plain_path_group_slot(*slot, *group->second)) return block("hybrid-output-slot-incomplete");
      if (!same_plane(*slot, *group->second, tokens_.size() == 1)) return block("hybrid-output-plane-mismatch");
    }
    return true;
  }

  static bool plain_path_group_slot(const SourceOutputManifestRecord& slot,
                                    const razizov::model::DrawingPathGroupProperties& group) {
    // Relative height and the behind-text flag are held by both the slot and the group. They must
    // agree, because same_plane reads them from the slot alone.
    return slot.kind == SourceOutputKind::kDrawingPathGroup && slot.placement == SourceOutputPlacement::kBody &&
           slot.container == SourceOutputContainer::kPageDrawing && slot.anchor_form == kAnchoredDrawing &&
           slot.anchored && !slot.text_flow_wrap && slot.emitted && slot.relative_height == group.relativeHeight &&
           slot.behind_text == group.behindDoc && group.vmlFallback.empty();
  }

  bool same_plane(const SourceOutputManifestRecord& slot, const razizov::model::DrawingPathGroupProperties& group,
                  bool first) {
    // The first token sets the reference and later ones are held against it. With heights 40, 12
    // and 25 the range starts as 40 to 40, widens to 12 to 40 and stays there.
    if (first) {
      behind_text_ = slot.behind_text;
      low_ = high_ = slot.relative_height;
      placement_ = {group.horizontalRelativeFrom, group.verticalRelativeFrom, group.wrap};
      return true;
    }
    low_ = std::min(low_, slot.relative_height);
    high_ = std::max(high_, slot.relative_height);
    // Heights may differ between tokens, but the side of the text, both anchor frames and the wrap
    // must equal those of the first token.
    return slot.behind_text == behind_text_ &&
           placement_ == std::vector<std::string>{group.horizontalRelativeFrom, group.verticalRelativeFrom, group.wrap};
  }

  bool check_sources() {
    // The comparison works both ways: a source drawn by the outputs but unknown to the plan blocks
    // it, and so does a plan source that no output covers.
    return detail::source_id_sets_equal(covered_, plan_.source_ids) || block("hybrid-output-source-set-not-exact");
  }

  bool check_interleaving() {
    // An output that is not in tokens_ but lies between low_ and high_ would sit among the plan's
    // own outputs, so the plan could not stand as one layer.
    return !external_output_in_layer_span(*input_.ownership_state, tokens_, behind_text_, low_, high_) ||
           block("hybrid-output-layer-interleaving");
  }

  SourceDrawingGroupPlan& plan_;
  const SourceDrawingCompileInput& input_;
  std::map<std::uint64_t, const razizov::model::DrawingPathGroupProperties*> groups_;
  std::map<std::uint64_t, std::vector<SourceDrawingGeometryClaim>> claims_;
  std::vector<std::uint64_t> tokens_;
  std::vector<std::uint32_t> covered_;
  bool behind_text_ = false;
  // Lowest and highest relative height over the tokens seen so far; the zeros are replaced when
  // the first token reaches same_plane.
  std::int32_t low_ = 0;
  std::int32_t high_ = 0;
  // Horizontal frame, vertical frame and wrap of the first token, in that order.
  std::vector<std::string> placement_;
};

std::size_t count_children(const SourceDrawingGroupPlan& plan, SourceDrawingChildKind kind) {
  return static_cast<std::size_t>(std::count_if(plan.children.begin(), plan.children.end(),
                                                [kind](const SourceDrawingChildPlan& c) { return c.kind == kind; }));
}

bool hybrid_shaped(const SourceDrawingGroupPlan& plan) {
  return count_children(plan, SourceDrawingChildKind::kRaster) > 0 &&
         count_children(plan, SourceDrawingChildKind::kVector) > 0;
}

// A plan with vector_group_ready passes whatever its child kinds are. Otherwise one raster and two
// vector children are kept, while a raster, a vector and a picture are not.
bool keeps_hybrid_plan(const SourceDrawingGroupPlan& plan) {
  if (!plan.ready) return false;
  if (plan.vector_group_ready) return true;
  return !plan.children.empty() && count_children(plan, SourceDrawingChildKind::kPicture) == 0 &&
         count_children(plan, SourceDrawingChildKind::kBlocked) == 0 && hybrid_shaped(plan);
}

using ChildrenByShape = std::map<std::uint64_t, std::map<std::uint64_t, SourceDrawingChildPlan>>;

// Each token's children in shape order, for tokens whose every shape has exactly one child.
std::vector<std::vector<SourceDrawingChildPlan>> children_of_whole_groups(const SourceDrawingCompileInput& input,
                                                                          std::vector<SourceDrawingChildPlan>& children,
                                                                          bool& tokens_valid) {
  std::map<std::uint64_t, const razizov::model::DrawingPathGroupProperties*> groups;
  tokens_valid = true;
  for (std::size_t i = 0; i < input.emitted_groups->size(); ++i) {
    const std::uint64_t token = (*input.emitted_group_tokens)[i];
    // A zero or repeated token just lowers the flag and the work goes on; the caller must throw
    // the runs away when the flag is false.
    if (token == 0 || !groups.emplace(token, &(*input.emitted_groups)[i]).second) tokens_valid = false;
  }
  ChildrenByShape by_shape;
  std::set<std::uint64_t> conflicting;
  for (SourceDrawingChildPlan& child : children) {
    OutputShapeKey key;
    // A child that does not resolve to one shape is skipped. If no other child covers its shape,
    // the count test below drops the whole token.
    if (!single_output_shape_key(child, key)) continue;
    // A second child for the same shape rules out the whole token, not just that shape.
    if (!by_shape[key.first].emplace(key.second, child).second) conflicting.insert(key.first);
  }
  std::vector<std::vector<SourceDrawingChildPlan>> runs;
  for (auto& [token, shapes] : by_shape) {
    const auto group = groups.find(token);
    if (conflicting.contains(token) || group == groups.end() || group->second->shapes.size() != shapes.size()) continue;
    std::vector<SourceDrawingChildPlan> ordered;
    // Equal counts do not prove that the indexes run from 0 without a gap. Children for shapes 0,
    // 1 and 3 of a three-shape group pass the count test, but the walk stops at 2 with two
    // children and no run is made. Moving a child out leaves its key in the map, so shapes.size()
    // holds steady.
    for (std::uint64_t index = 0; index < shapes.size() && shapes.contains(index); ++index) {
      ordered.push_back(std::move(shapes[index]));
    }
    if (ordered.size() == shapes.size()) runs.push_back(std::move(ordered));
  }
  return runs;
}

SourceDrawingGroupPlan compound_vector_plan(const SourceDrawingCompileInput& input, SourceDrawingChildPlan&& child,
                                            const std::vector<OutputShapeKey>& keys) {
  SourceDrawingGroupPlan plan;
  // Needs at least one key. Page 3 with keys (7, 0) and (7, 1) gives
  // source-drawing-p3-compound-vector-7-0.
  plan.id = "source-drawing-p" + std::to_string(input.page_number) + "-compound-vector-" +
            std::to_string(keys.front().first) + "-" + std::to_string(keys.front().second);
  plan.unit_kind = SourceDrawingUnitKind::kPathDependencyComponent;
  plan.ready = true;
  plan.source_ids = child.source_ids;
  plan.paint_order_min = child.paint_order_min;
  plan.paint_order_max = child.paint_order_max;
  plan.source_bbox = child.source_bbox;
  plan.output_shape_count = keys.size();
  // The merged shapes come from one run, and so from one emitted group, which takes a single slot.
  plan.output_slot_count = 1;
  plan.claimed_geometry_count = plan.output_geometry_count = child.claimed_geometry_count;
  // The child is moved last because the fields above are read from it.
  plan.children.push_back(std::move(child));
  return plan;
}

}  // namespace

bool source_drawing_group_output_enabled() { return true; }

SourceDrawingPathPlanResult plan_source_drawing_group_page(const SourceDrawingCompileInput& input,
                                                           const DmlOutputShapeIndex& output_shapes,
                                                           SourceDrawingPathClaimCache& claims) {
  // Asks for the ownership state to be present but not for its valid flag;
  // plan_source_drawing_group_output_page tests that flag before it takes this route.
  if (!index_valid(input) || !has_paint_records(input) || input.ownership_state == nullptr) return {};
  const SourceRecordMap map = detail::record_map(*input.object_index);
  FormMap forms;
  std::vector<std::uint64_t> paths;
  split_form_records(*input.paint_snapshot, map, forms, &paths);
  SourceDrawingPathPlanResult plans = form_plans(input, forms, map, claims);
  SourceDrawingPathPlanResult path_plans = plan_source_drawing_group_path_units(input, output_shapes, paths, claims);
  // Path plans are evaluated one by one before the tokens are compared across the whole list. Form
  // plans skip both steps and join afterwards.
  for (SourceDrawingGroupPlan& plan : path_plans) evaluate_multi_token_vector_group(plan, input);
  reject_shared_vector_group_tokens(path_plans);
  append(plans, std::move(path_plans));
  sort_by_id(plans);
  return plans;
}

SourceDrawingPathPlanResult plan_source_drawing_group_hybrid_output_page(const SourceDrawingCompileInput& input,
                                                                         const DmlOutputShapeIndex& output_shapes,
                                                                         SourceDrawingPathClaimCache& claims) {
  SourceDrawingPathPlanResult plans = plan_source_drawing_group_page(input, output_shapes, claims);
  for (SourceDrawingGroupPlan& plan : plans) {
    if (plan.ready && hybrid_shaped(plan)) HybridClosureCheck(plan, input).run();
  }
  // A plan that failed the closure check is no longer ready, so this filter removes it along with
  // those of the wrong shape.
  std::erase_if(plans, [](const SourceDrawingGroupPlan& plan) { return !keeps_hybrid_plan(plan); });
  return plans;
}

SourceDrawingPathPlanResult plan_source_drawing_group_vector_output_page(const SourceDrawingCompileInput& input,
                                                                         const DmlOutputShapeIndex& output_shapes,
                                                                         SourceDrawingPathClaimCache& claims) {
  if (!index_valid(input) || !has_paint_records(input) || !ownership_valid(input) || input.emitted_groups == nullptr ||
      input.emitted_group_tokens == nullptr || input.emitted_groups->size() != input.emitted_group_tokens->size()) {
    return {};
  }
  std::vector<std::uint64_t> records;
  // Records under forms are included here, since this planner starts from output shapes and not
  // from the form split.
  for (const SourcePathPaintRecord& record : input.paint_snapshot->records) {
    if (!record.clipped_out) records.push_back(record.record_index);
  }
  std::vector<SourceDrawingChildPlan> children;
  std::uint64_t counter = 0;
  append_editable_output_shape_children(records, {}, *input.paint_snapshot, *input.ownership_state, claims, children,
                                        counter);
  bool tokens_valid = true;
  auto runs = children_of_whole_groups(input, children, tokens_valid);
  if (!tokens_valid) return {};
  SourceDrawingPathPlanResult plans;
  for (auto& run : runs) {
    coalesce_editable_children_in_output_order(run, *input.paint_snapshot, output_shapes);
    for (SourceDrawingChildPlan& child : run) {
      const auto keys = output_shape_keys(child.geometry_claims);
      // A child that still stands for one shape needs no compound plan, so at least two distinct
      // shape keys are required.
      if (child.compound_merged && keys.size() >= 2) plans.push_back(compound_vector_plan(input, std::move(child), keys));
    }
  }
  sort_by_id(plans);
  return plans;
}

SourceDrawingPathPlanResult plan_source_drawing_group_leaf_output_page(const SourceDrawingCompileInput& input,
                                                                       const DmlOutputShapeIndex& output_shapes,
                                                                       SourceDrawingPathClaimCache& claims) {
  if (!index_valid(input) || !has_paint_records(input) || !ownership_valid(input) || input.page == nullptr ||
      input.emitted_groups == nullptr || input.emitted_group_tokens == nullptr ||
      input.emitted_groups->size() != input.emitted_group_tokens->size()) {
    return {};
  }
  SourceDrawingPathPlanResult plans = build_leaf_image_path_output_groups(input, output_shapes, claims);
  sort_by_id(plans);
  return plans;
}

SourceDrawingPathPlanResult plan_source_drawing_group_mixed_output_page(const SourceDrawingCompileInput& input,
                                                                        SourceDrawingPathClaimCache& claims) {
  if (!index_valid(input) || input.paint_snapshot == nullptr || !ownership_valid(input)) return {};
  const SourceRecordMap map = detail::record_map(*input.object_index);
  FormMap forms;
  split_form_records(*input.paint_snapshot, map, forms, nullptr);
  SourceDrawingPathPlanResult plans;
  for (SourceDrawingGroupPlan& plan : form_plans(input, forms, map, claims)) {
    // The mix is tested before the slot check, so forms without both kinds leave no blocked plan
    // behind.
    if (count_children(plan, SourceDrawingChildKind::kPicture) == 0 ||
        count_children(plan, SourceDrawingChildKind::kVector) == 0) {
      continue;
    }
    validate_mixed_group_output_slot(plan, *input.ownership_state);
    normalize_blockers(plan.blockers);
    // Overwrites whatever form_plans left in ready. Blocked plans stay in the list with their
    // reasons, unlike in the hybrid planner, which erases them.
    plan.ready = plan.blockers.empty();
    plans.push_back(std::move(plan));
  }
  sort_by_id(plans);
  return plans;
}

SourceDrawingPathPlanResult plan_source_drawing_group_atomic_picture_output_page(const SourceDrawingCompileInput& input) {
  if (!index_valid(input) || !ownership_valid(input) || input.page == nullptr) return {};
  return build_atomic_fallback_picture_groups(input);
}

SourceDrawingPagePlan plan_source_drawing_group_output_page(const SourceDrawingCompileInput& input) {
  SourceDrawingPagePlan page_plan;
  if (input.object_index == nullptr) return page_plan;
  // An alias of the result, so the early return below still hands back the atomic plans.
  auto& plans = page_plan.groups;
  plans = plan_source_drawing_group_atomic_picture_output_page(input);
  // The claim cache dereferences the snapshot and the ownership state, so this test must precede
  // its construction.
  if (!has_paint_records(input) || !ownership_valid(input) || !index_valid(input)) return page_plan;
  SourceDrawingPathClaimCache claims(*input.paint_snapshot, *input.ownership_state);
  bool complete = false;
  const DmlOutputShapeIndex output_shapes = build_dml_output_shape_index(input, complete);
  // An incomplete shape index shuts out the three planners that take it; the mixed planner does
  // not use the index and runs either way.
  if (complete) {
    append(plans, plan_source_drawing_group_hybrid_output_page(input, output_shapes, claims));
    append(plans, plan_source_drawing_group_vector_output_page(input, output_shapes, claims));
    append(plans, plan_source_drawing_group_leaf_output_page(input, output_shapes, claims));
  }
  append(plans, plan_source_drawing_group_mixed_output_page(input, claims));
  sort_by_id(plans);
  return page_plan;
}

}  // namespace morvent::conversion::docx
