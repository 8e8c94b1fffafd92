#pragma once

#include "docx/drawing/source_drawing_groups.h"

namespace morvent::base {
class PdfSourceRenderSession;
}  // namespace morvent::base

// The materialisation driver: one page's ready plans become one patch of replacements, or the
// blockers that leave the page unchanged.
namespace morvent::conversion::docx {

// Kinds are taken in a fixed order (atomic pictures, hybrid and vector groups, mixed groups,
// compound merges) and an output two candidates contest is left as emitted. Hybrid groups need
// `session` with its document open.
SourceDrawingOutputPatch materialize_source_drawing_group_page(const SourceDrawingCompileInput& input,
                                                               const SourceDrawingPagePlan& page_plan,
                                                               base::PdfSourceRenderSession* session = nullptr);

}  // namespace morvent::conversion::docx
