#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "docx/drawing/source_drawing_group_plan_types.h"
#include "docx/evidence/source_output_ownership.h"
#include "docx/model/drawing_group.h"
#include "docx/model/drawing_path_group.h"

// Drawing groups that replace a page's vector outputs: their plans, the patch that
// materialises a plan, and the all-or-nothing commit of a patch to the page's outputs.
namespace morvent::conversion::docx {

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

// The page's drawing-group plans. The page planner is not built yet: every page gets none.
SourceDrawingPagePlan plan_source_drawing_group_output_page(const SourceDrawingCompileInput& input);

// True when the plan asks for page output: ready, no raster child, and a ready vector group, a
// ready atomic picture run, a picture child or a compound vector child.
bool source_drawing_plan_qualifies(const SourceDrawingGroupPlan& plan);

// The patch of the page's ready plans. Without a materialiser the patch is never ready.
SourceDrawingOutputPatch materialize_source_drawing_group_page(const SourceDrawingCompileInput& input,
                                                               const SourceDrawingPagePlan& plan);

// Applies the patch (its drawings moved) all or nothing and records the replacement; false (nothing changed) for a
// patch that is not ready, names another page, has a token list that does not fit its
// drawings, replaces a token the page does not own, or whose replacement fails its stacking checks.
bool commit_source_drawing_group_patch(SourceDrawingOutputPatch&& patch, SourcePageOutputState& state);

}  // namespace morvent::conversion::docx
