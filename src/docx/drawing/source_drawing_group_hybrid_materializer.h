#pragma once

#include <string>

#include "docx/drawing/source_drawing_groups.h"

namespace morvent::base {
class PdfSourceRenderSession;
}  // namespace morvent::base

// Hybrid groups: emitted path groups redrawn as one drawing group whose raster children are
// pictures rendered from the source objects and whose vector children keep their shapes.
namespace morvent::conversion::docx {

// A session that is present and holds its source document open.
bool source_render_session_is_open(const base::PdfSourceRenderSession* session);

// Fills `replacement` (started with the anchored-group defaults); false with `reason` set.
bool materialize_pure_path_hybrid_group(const SourceDrawingCompileInput& input, const SourceDrawingGroupPlan& plan,
                                        base::PdfSourceRenderSession& session,
                                        SourceDrawingOutputPatch::HybridDrawingGroupReplacement& replacement,
                                        std::string& reason);

}  // namespace morvent::conversion::docx
