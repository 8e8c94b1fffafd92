#pragma once

#include "docx/drawing/source_drawing_group_output_shapes.h"
#include "docx/drawing/source_drawing_group_plan_types.h"

// The planning road of one page: which drawing-group planners run on what evidence, and the
// page's joined plan list sorted by id.
namespace morvent::conversion::docx {

// Drawing-group output is always on.
bool source_drawing_group_output_enabled();

// Atomic fallback picture plans, then hybrid and vector, compound-vector and leaf plans when the
// output shape index is complete, then mixed plans; sorted by id. Only the atomic list, as its
// planner orders it, for a page without paint records.
SourceDrawingPagePlan plan_source_drawing_group_output_page(const SourceDrawingCompileInput& input);

// Form-subtree plans and path-unit plans, sorted by id.
SourceDrawingPathPlanResult plan_source_drawing_group_page(const SourceDrawingCompileInput& input,
                                                           const DmlOutputShapeIndex& output_shapes,
                                                           SourceDrawingPathClaimCache& claims);
// The path plans that are ready multi-token vector groups or validated raster-and-vector hybrids.
SourceDrawingPathPlanResult plan_source_drawing_group_hybrid_output_page(const SourceDrawingCompileInput& input,
                                                                         const DmlOutputShapeIndex& output_shapes,
                                                                         SourceDrawingPathClaimCache& claims);
// One plan per coalesced child that merges two or more shapes of one emitted group, sorted by id.
SourceDrawingPathPlanResult plan_source_drawing_group_vector_output_page(const SourceDrawingCompileInput& input,
                                                                         const DmlOutputShapeIndex& output_shapes,
                                                                         SourceDrawingPathClaimCache& claims);
// Leaf image-path plans, sorted by id.
SourceDrawingPathPlanResult plan_source_drawing_group_leaf_output_page(const SourceDrawingCompileInput& input,
                                                                       const DmlOutputShapeIndex& output_shapes,
                                                                       SourceDrawingPathClaimCache& claims);
// Form plans mixing a picture child and a vector child, each checked for its Word slot; sorted by id.
SourceDrawingPathPlanResult plan_source_drawing_group_mixed_output_page(const SourceDrawingCompileInput& input,
                                                                        SourceDrawingPathClaimCache& claims);
// The atomic fallback picture plans, in their planner's order.
SourceDrawingPathPlanResult plan_source_drawing_group_atomic_picture_output_page(const SourceDrawingCompileInput& input);

}  // namespace morvent::conversion::docx
