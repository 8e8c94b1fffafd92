#pragma once

#include <string>

#include "docx/drawing/source_drawing_groups.h"

// Drawing groups that hold pictures: one picture with the path group painted next to it, or a
// run of fallback pictures. Both re-check at materialisation the evidence their plan relied on.
namespace morvent::conversion::docx {

// False with `reason` set; the partly filled replacement is then discarded.
bool materialize_source_drawing_group_mixed_group(const SourceDrawingCompileInput& input,
                                                  const SourceDrawingGroupPlan& plan,
                                                  SourceDrawingOutputPatch::DrawingGroupReplacement& replacement,
                                                  std::string& reason);
bool materialize_source_drawing_group_atomic_picture_group(
    const SourceDrawingCompileInput& input, const SourceDrawingGroupPlan& plan,
    SourceDrawingOutputPatch::AtomicPictureDrawingGroupReplacement& replacement, std::string& reason);

}  // namespace morvent::conversion::docx
