#pragma once

#include <string>

#include "docx/drawing/source_drawing_groups.h"

// One multi-token vector group: several emitted DrawingML path groups joined into one drawing
// group whose shapes follow the source paint order.
namespace morvent::conversion::docx {

// Fills `replacement` (started with the anchored-group defaults); false with `reason` set when
// the plan's evidence does not prove an exact, order-keeping join.
bool materialize_multi_token_vector_group(const SourceDrawingCompileInput& input, const SourceDrawingGroupPlan& plan,
                                          SourceDrawingOutputPatch::VectorDrawingGroupReplacement& replacement,
                                          std::string& reason);

}  // namespace morvent::conversion::docx
