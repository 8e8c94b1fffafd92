#pragma once

#include "docx/drawing/source_drawing_group_output_shapes.h"
#include "docx/drawing/source_drawing_group_plan_types.h"

// Leaf image-path groups: one emitted raster image and the emitted DrawingML path group painted
// right before or after it, all of their sources top-level page objects.
namespace morvent::conversion::docx {

// One plan per image and adjacent path group, ready or blocked, unsorted.
SourceDrawingPathPlanResult build_leaf_image_path_output_groups(const SourceDrawingCompileInput& input,
                                                                const DmlOutputShapeIndex& output_shapes,
                                                                SourceDrawingPathClaimCache& claims);

}  // namespace morvent::conversion::docx
