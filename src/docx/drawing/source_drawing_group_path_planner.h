#pragma once

#include <cstdint>
#include <vector>

#include "docx/drawing/source_drawing_group_output_shapes.h"

// Path units of a page: the painted paths outside every single form subtree grouped into
// ownership atoms, joined into closures across dependencies and overlapping paint ranges, and
// planned as one drawing group per closure.
namespace morvent::conversion::docx {

// One plan per closure, in closure order; none without a valid object index, a paint snapshot
// and an ownership state.
SourceDrawingPathPlanResult plan_source_drawing_group_path_units(const SourceDrawingCompileInput& input,
                                                                 const DmlOutputShapeIndex& output_shapes,
                                                                 const std::vector<std::uint64_t>& paths,
                                                                 SourceDrawingPathClaimCache& claims);

}  // namespace morvent::conversion::docx
