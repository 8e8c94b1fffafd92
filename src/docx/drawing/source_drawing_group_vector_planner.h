#pragma once

#include <vector>

#include "docx/drawing/source_drawing_group_plan_types.h"

// Whether a plan whose vector children draw several whole emitted DrawingML groups may become
// one DrawingML group with one anchor.
namespace morvent::conversion::docx {

void evaluate_multi_token_vector_group(SourceDrawingGroupPlan& plan, const SourceDrawingCompileInput& input);
// Refuses every ready vector group that lists a token another ready vector group lists.
void reject_shared_vector_group_tokens(std::vector<SourceDrawingGroupPlan>& plans);

}  // namespace morvent::conversion::docx
