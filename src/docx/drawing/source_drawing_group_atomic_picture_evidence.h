#pragma once

#include "docx/drawing/source_drawing_group_atomic_picture_planner.h"

// The evidence of every emitted fallback picture of a page, and the page's atomic picture plans.
namespace morvent::conversion::docx {

struct SourcePageOutputOwnershipState;

// An emitted, anchored body picture of the page drawn from paths.
bool is_supported_atomic_picture_manifest(const SourceOutputManifestRecord& record,
                                          const SourcePageOutputOwnershipState& state);

// The page's fallback-picture plans, sorted by id; none without index, ownership and page.
SourceDrawingPathPlanResult build_atomic_fallback_picture_groups(const SourceDrawingCompileInput& input);

}  // namespace morvent::conversion::docx
