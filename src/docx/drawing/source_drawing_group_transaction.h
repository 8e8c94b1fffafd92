#pragma once

#include <string>

#include "docx/drawing/source_drawing_groups.h"

// The all-or-nothing commit of one page's drawing-group patch to the page's output.
namespace morvent::conversion::docx {

// Rebuilds the patch's path groups in place, appends its new drawing groups with fresh tokens,
// rewrites the ownership records and records one replacement per new group. Every check runs on
// working copies: false (with `reason` set when given) leaves the page exactly as it was.
bool commit_source_drawing_group_patch(SourceDrawingOutputPatch&& patch, SourcePageOutputState& state,
                                       std::string* reason = nullptr);

}  // namespace morvent::conversion::docx
