#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "docx/evidence/source_output_ownership.h"
#include "docx/model/drawing_group.h"
#include "docx/model/drawing_path_group.h"
#include "model/page.h"

namespace morvent::base {
class PdfPageObjectIndex;
}  // namespace morvent::base

// Drawing groups that replace a page's vector outputs: their plans, the patch that
// materialises a plan, and the all-or-nothing commit of a patch to the page's outputs.
namespace morvent::conversion::docx {

struct SourceDrawingChildPlan {
  std::uint8_t child_kind = 0;  // 1 bars the plan from page output; 2 and 3 qualify it
  bool merged_compound_vector = false;
};

struct SourceDrawingGroupPlan {
  bool ready = false;
  bool vector_group_output = false;
  bool atomic_picture_output = false;
  std::vector<SourceDrawingChildPlan> children;
  std::vector<std::string> blockers;
};

using SourceDrawingPagePlan = std::vector<SourceDrawingGroupPlan>;

// What the planner and the materialiser read of one page; the page and its groups are absent
// when the page lies outside the per-page lists.
struct SourceDrawingCompileInput {
  const base::PdfPageObjectIndex* index = nullptr;
  const SourcePageOutputOwnershipState* ownership = nullptr;
  const nimbel::common::Page* page = nullptr;
  const std::vector<razizov::model::DrawingPathGroupProperties>* drawing_path_groups = nullptr;
  const std::vector<std::uint64_t>* drawing_path_group_tokens = nullptr;
  int page_number = 0;
  int source_page_index = -1;
};

// A materialised plan: the page's new drawing path groups (empty: kept as they are), the
// drawing groups added, and the outputs they replace.
struct SourceDrawingOutputPatch {
  bool ready = false;
  int page = 0;
  std::vector<razizov::model::DrawingPathGroupProperties> drawing_path_group_replacements;
  std::vector<std::uint64_t> drawing_path_group_replacement_tokens;
  std::vector<razizov::model::DrawingGroupProperties> drawing_groups;
  std::vector<std::uint64_t> drawing_group_tokens;
  std::vector<std::uint64_t> replaced_tokens;
  std::vector<std::string> blockers;
};

// The outputs of one page that a patch changes.
struct SourcePageOutputState {
  std::vector<razizov::model::DrawingPathGroupProperties>& drawing_path_groups;
  std::vector<std::uint64_t>& drawing_path_group_tokens;
  std::vector<razizov::model::DrawingGroupProperties>& drawing_groups;
  std::vector<std::uint64_t>& drawing_group_tokens;
  SourcePageOutputOwnershipState& ownership;
};

// The page's drawing-group plans. No planner is built yet: every page gets none.
SourceDrawingPagePlan plan_source_drawing_group_output_page(const SourceDrawingCompileInput& input);

// Clears the readiness of every plan when the page's predicted anchors are not an exact
// inventory of its outputs.
void require_exact_page_anchor_inventory(SourceDrawingPagePlan& plan,
                                         const SourcePageOutputOwnershipState& state);

// True when the plan asks for page output: ready, no barred child, and a vector group, an
// atomic picture or a qualifying child.
bool source_drawing_plan_qualifies(const SourceDrawingGroupPlan& plan);

// The patch of the page's ready plans. Without a materialiser the patch is never ready.
SourceDrawingOutputPatch materialize_source_drawing_group_page(const SourceDrawingCompileInput& input,
                                                               const SourceDrawingPagePlan& plan);

// Applies the patch (its drawings moved) all or nothing and records the replacement; false (nothing changed) for a
// patch that is not ready, names another page, has a token list that does not fit its
// drawings, replaces a token the page does not own, or whose replacement fails its stacking checks.
bool commit_source_drawing_group_patch(SourceDrawingOutputPatch&& patch, SourcePageOutputState& state);

}  // namespace morvent::conversion::docx
