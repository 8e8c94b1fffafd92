/*
 * Decides from a plan's flags and child kinds whether it should lead to page output.
 */
#include "docx/drawing/source_drawing_groups.h"

#include <algorithm>

namespace morvent::conversion::docx {

namespace {

// A vector child counts only once it is a compound merge; a plain one does not qualify the plan.
bool qualifying_child(const SourceDrawingChildPlan& child) {
  return child.kind == SourceDrawingChildKind::kPicture || child.kind == SourceDrawingChildKind::kAtomicPicture ||
         (child.kind == SourceDrawingChildKind::kVector && child.compound_merged);
}

}  // namespace

bool source_drawing_plan_qualifies(const SourceDrawingGroupPlan& plan) {
  if (!plan.ready) return false;
  const auto& children = plan.children;
  // One raster child rules out the whole plan, even when a vector group or picture run is ready.
  if (std::any_of(children.begin(), children.end(),
                  [](const SourceDrawingChildPlan& child) { return child.kind == SourceDrawingChildKind::kRaster; })) {
    return false;
  }
  return (plan.vector_group_candidate && plan.vector_group_ready) ||
         (plan.atomic_picture_candidate && plan.atomic_picture_ready) ||
         std::any_of(children.begin(), children.end(), qualifying_child);
}

}  // namespace morvent::conversion::docx
