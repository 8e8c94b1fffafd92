#include "docx/drawing/source_drawing_groups.h"

#include <algorithm>
#include <string>
#include <utility>
#include <unordered_set>

#include "docx/evidence/source_output_replacement.h"

namespace morvent::conversion::docx {

namespace {

bool qualifying_child(const SourceDrawingChildPlan& child) {
  return child.kind == SourceDrawingChildKind::kPicture || child.kind == SourceDrawingChildKind::kAtomicPicture ||
         (child.kind == SourceDrawingChildKind::kVector && child.compound_merged);
}

// Every replaced token is one the page owns, and every drawing has its token.
bool patch_fits(const SourceDrawingOutputPatch& patch, const SourcePageOutputState& state) {
  if (!patch.ready || !state.ownership.valid || patch.page != state.ownership.page_number) return false;
  if (patch.drawing_groups.size() != patch.drawing_group_tokens.size() ||
      patch.drawing_path_group_replacements.size() != patch.drawing_path_group_replacement_tokens.size()) {
    return false;
  }
  std::unordered_set<std::uint64_t> owned;
  for (const SourceOutputOwnershipRecord& record : state.ownership.records) owned.insert(record.token);
  return std::all_of(patch.replaced_tokens.begin(), patch.replaced_tokens.end(),
                     [&owned](std::uint64_t token) { return token != 0 && owned.contains(token); });
}

// The replacement the patch's first drawing group stands for.
SourceOutputReplacementTransaction make_transaction(const SourceDrawingOutputPatch& patch,
                                                    const SourcePageOutputOwnershipState& ownership) {
  SourceOutputReplacementTransaction transaction;
  transaction.name = "page-" + std::to_string(patch.page) + "/replacement-" +
                     std::to_string(ownership.replacement_transactions.size() + 1);
  transaction.kind = SourceOutputKind::kDrawingGroup;
  transaction.replaced_tokens = patch.replaced_tokens;
  if (!patch.drawing_groups.empty()) {
    const auto& group = patch.drawing_groups.front();
    transaction.new_token = patch.drawing_group_tokens.front();
    transaction.rect = output_rect_from_emu(group.frame);
    transaction.relative_height = group.relativeHeight;
    transaction.behind_text = group.behindDoc;
  }
  return transaction;
}

}  // namespace

SourceDrawingPagePlan plan_source_drawing_group_output_page(const SourceDrawingCompileInput&) { return {}; }

bool source_drawing_plan_qualifies(const SourceDrawingGroupPlan& plan) {
  if (!plan.ready) return false;
  const auto& children = plan.children;
  if (std::any_of(children.begin(), children.end(),
                  [](const SourceDrawingChildPlan& child) { return child.kind == SourceDrawingChildKind::kRaster; })) {
    return false;
  }
  return (plan.vector_group_candidate && plan.vector_group_ready) ||
         (plan.atomic_picture_candidate && plan.atomic_picture_ready) ||
         std::any_of(children.begin(), children.end(), qualifying_child);
}

SourceDrawingOutputPatch materialize_source_drawing_group_page(const SourceDrawingCompileInput& input,
                                                               const SourceDrawingPagePlan&) {
  SourceDrawingOutputPatch patch;
  patch.page = input.page_number;
  return patch;
}

bool commit_source_drawing_group_patch(SourceDrawingOutputPatch&& patch, SourcePageOutputState& state) {
  if (!patch_fits(patch, state)) return false;
  SourcePageOutputOwnershipState checked = state.ownership;
  if (!record_source_output_replacement(&checked, make_transaction(patch, state.ownership))) return false;
  if (!patch.drawing_path_group_replacements.empty()) {
    state.drawing_path_groups = std::move(patch.drawing_path_group_replacements);
    state.drawing_path_group_tokens = std::move(patch.drawing_path_group_replacement_tokens);
  }
  for (auto& group : patch.drawing_groups) state.drawing_groups.push_back(std::move(group));
  state.drawing_group_tokens.insert(state.drawing_group_tokens.end(), patch.drawing_group_tokens.begin(),
                                    patch.drawing_group_tokens.end());
  state.ownership = std::move(checked);
  return true;
}

}  // namespace morvent::conversion::docx
