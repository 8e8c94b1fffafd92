#include "docx/drawing/source_drawing_groups.h"

#include <algorithm>
#include <string>
#include <utility>
#include <unordered_set>

namespace morvent::conversion::docx {

namespace {

constexpr std::uint8_t kBarredChild = 1;
constexpr char kInexactInventory[] = "page-word-anchor-inventory-inexact";

bool qualifying_child(const SourceDrawingChildPlan& child) {
  return child.child_kind == 2 || child.child_kind == 3 ||
         (child.child_kind == 0 && child.merged_compound_vector);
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

}  // namespace

SourceDrawingPagePlan plan_source_drawing_group_output_page(const SourceDrawingCompileInput&) { return {}; }

void require_exact_page_anchor_inventory(SourceDrawingPagePlan& plan, const SourcePageOutputOwnershipState& state) {
  if (state.body_inventory.exact) return;
  for (SourceDrawingGroupPlan& group : plan) {
    if (!group.ready) continue;
    group.ready = false;
    group.blockers.emplace_back(kInexactInventory);
  }
}

bool source_drawing_plan_qualifies(const SourceDrawingGroupPlan& plan) {
  if (!plan.ready) return false;
  const auto& children = plan.children;
  if (std::any_of(children.begin(), children.end(),
                  [](const SourceDrawingChildPlan& child) { return child.child_kind == kBarredChild; })) {
    return false;
  }
  return plan.vector_group_output || plan.atomic_picture_output ||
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
  SourceOutputReplacementTransaction transaction;
  transaction.id = "page-" + std::to_string(patch.page) + "/replacement-" +
                   std::to_string(state.ownership.replacements.size() + 1);
  transaction.drawing_groups_added = patch.drawing_groups.size();
  transaction.drawing_path_groups_replaced = patch.drawing_path_group_replacements.size();
  transaction.replaced_tokens = std::move(patch.replaced_tokens);
  if (!patch.drawing_path_group_replacements.empty()) {
    state.drawing_path_groups = std::move(patch.drawing_path_group_replacements);
    state.drawing_path_group_tokens = std::move(patch.drawing_path_group_replacement_tokens);
  }
  for (auto& group : patch.drawing_groups) state.drawing_groups.push_back(std::move(group));
  state.drawing_group_tokens.insert(state.drawing_group_tokens.end(), patch.drawing_group_tokens.begin(),
                                    patch.drawing_group_tokens.end());
  state.ownership.replacements.push_back(std::move(transaction));
  return true;
}

}  // namespace morvent::conversion::docx
