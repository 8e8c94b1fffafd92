/*
 * Builds one patch of replacements from a page's ready plans, and the patch stands or falls as a
 * whole. The driver prepares a vector state, then lets the atomic picture, vector and mixed stages
 * add to the same patch before finalization. The mixed stage asks that state which path outputs
 * are already taken, so it has to follow the vector stage. A blocker left in the patch at the end
 * clears the replacements of all stages, whereas an atomic or mixed group whose materializer
 * returns false is just passed over.
 */
#include "docx/drawing/source_drawing_group_materializer.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "docx/drawing/source_drawing_group_mixed_evidence.h"
#include "docx/drawing/source_drawing_group_picture_materializer.h"
#include "docx/drawing/source_drawing_group_planning.h"
#include "docx/drawing/source_drawing_group_vector_materializer.h"

namespace morvent::conversion::docx {

namespace {

bool input_complete(const SourceDrawingCompileInput& input) {
  // The two lists are parallel: the token at index i belongs to the group at index i, so unequal
  // sizes would pair tokens with the wrong groups.
  return input.paint_snapshot != nullptr && input.ownership_state != nullptr && input.ownership_state->valid &&
         input.emitted_groups != nullptr && input.emitted_group_tokens != nullptr &&
         input.emitted_groups->size() == input.emitted_group_tokens->size();
}

void materialize_atomic_picture_groups(const SourceDrawingCompileInput& input, const SourceDrawingPagePlan& page_plan,
                                       SourceDrawingOutputPatch& patch) {
  std::vector<const SourceDrawingGroupPlan*> plans;
  std::map<std::uint64_t, int> counts;
  for (const SourceDrawingGroupPlan& plan : page_plan.groups) {
    if (!plan.ready || !plan.atomic_picture_ready) continue;
    plans.push_back(&plan);
    // Claims are counted over all candidates before any is built, so the outcome doesn't depend on
    // plan order. If two plans both list token 7, counts[7] is 2 and both are dropped, not just
    // the later one.
    for (std::uint64_t token : plan.atomic_picture_tokens) ++counts[token];
  }
  for (const SourceDrawingGroupPlan* plan : plans) {
    const auto& tokens = plan->atomic_picture_tokens;
    if (std::any_of(tokens.begin(), tokens.end(), [&counts](std::uint64_t t) { return counts[t] > 1; })) continue;
    SourceDrawingOutputPatch::AtomicPictureDrawingGroupReplacement replacement;
    std::string reason;
    // On failure the reason is dropped and no blocker is added here, so the page's other
    // replacements can still go out.
    if (materialize_source_drawing_group_atomic_picture_group(input, *plan, replacement, reason)) {
      patch.atomic_picture_replacements.push_back(std::move(replacement));
    }
  }
}

bool has_picture_child(const SourceDrawingGroupPlan& plan) {
  return std::any_of(plan.children.begin(), plan.children.end(),
                     [](const SourceDrawingChildPlan& child) { return child.kind == SourceDrawingChildKind::kPicture; });
}

void materialize_mixed_groups(const SourceDrawingCompileInput& input, const SourceDrawingPagePlan& page_plan,
                              const SourceDrawingVectorMaterializationState& state, SourceDrawingOutputPatch& patch) {
  std::vector<std::tuple<const SourceDrawingGroupPlan*, MixedGroupTokenSelection>> candidates;
  std::map<std::uint64_t, int> counts;
  for (const SourceDrawingGroupPlan& plan : page_plan.groups) {
    if (!plan.ready || !has_picture_child(plan)) continue;
    MixedGroupTokenSelection selection;
    std::vector<std::string> blockers;
    // Unlike a contested token, a plan with no clean token pair puts its blockers into the patch,
    // which makes the driver withdraw the whole page.
    if (!collect_mixed_group_tokens(plan, selection, blockers)) {
      patch.blockers.insert(patch.blockers.end(), blockers.begin(), blockers.end());
      continue;
    }
    // Picture and path tokens share one map, so a token used as a picture by one plan and as a
    // path by another also counts as contested.
    ++counts[selection.picture_token];
    ++counts[selection.path_token];
    candidates.emplace_back(&plan, selection);
  }
  for (const auto& [plan, selection] : candidates) {
    const std::uint64_t path = selection.path_token;
    // The path output must still be free: one waiting in a compound merge, or already replaced by
    // a hybrid or vector group, would otherwise be replaced twice.
    if (counts[selection.picture_token] != 1 || counts[path] != 1 || state.has_pending_compound(path) ||
        state.materialized_hybrid(path) || state.materialized_vector(path)) {
      continue;
    }
    SourceDrawingOutputPatch::DrawingGroupReplacement replacement;
    std::string reason;
    if (materialize_source_drawing_group_mixed_group(input, *plan, replacement, reason)) {
      patch.drawing_group_replacements.push_back(std::move(replacement));
    }
  }
}

// Blockers survive, as they tell the caller why nothing is replaced. The compound counts go back
// to zero with the lists they describe.
void withdraw_replacements(SourceDrawingOutputPatch& patch) {
  patch.path_group_replacements.clear();
  patch.drawing_group_replacements.clear();
  patch.hybrid_replacements.clear();
  patch.vector_group_replacements.clear();
  patch.atomic_picture_replacements.clear();
  patch.compound_shapes_before = patch.compound_shapes_after = 0;
  normalize_blockers(patch.blockers);
}

// Path group replacements alone count only if they lower the number of compound shapes: 5 before
// and 3 after is a gain, 5 and 5 is not. One replacement of another kind is enough.
bool replaces_something(const SourceDrawingOutputPatch& patch) {
  return !patch.drawing_group_replacements.empty() || !patch.hybrid_replacements.empty() ||
         !patch.vector_group_replacements.empty() || !patch.atomic_picture_replacements.empty() ||
         (!patch.path_group_replacements.empty() && patch.compound_shapes_after < patch.compound_shapes_before);
}

}  // namespace

SourceDrawingOutputPatch materialize_source_drawing_group_page(const SourceDrawingCompileInput& input,
                                                               const SourceDrawingPagePlan& page_plan,
                                                               base::PdfSourceRenderSession* session) {
  SourceDrawingOutputPatch patch;
  if (!source_drawing_group_output_enabled()) return patch;
  if (!input_complete(input)) {
    patch.blockers.emplace_back("source-drawing-group-output-input-incomplete");
    return patch;
  }
  SourceDrawingVectorMaterializationState state;
  // Failure here comes before any stage has added a replacement, so there is nothing to withdraw.
  if (!initialize_source_drawing_group_vector_materialization(input, page_plan, state, patch.blockers)) {
    normalize_blockers(patch.blockers);
    return patch;
  }
  materialize_atomic_picture_groups(input, page_plan, patch);
  materialize_source_drawing_group_vector_groups(input, page_plan, session, state, patch);
  materialize_mixed_groups(input, page_plan, state, patch);
  // Finalization runs before the blocker test so that blockers it adds are also seen.
  const bool finalized = finalize_source_drawing_group_vector_materialization(input, state, patch);
  if (!finalized || !patch.blockers.empty()) {
    withdraw_replacements(patch);
    return patch;
  }
  patch.ready = replaces_something(patch);
  return patch;
}

}  // namespace morvent::conversion::docx
