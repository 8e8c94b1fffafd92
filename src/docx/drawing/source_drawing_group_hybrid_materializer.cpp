#include "docx/drawing/source_drawing_group_hybrid_materializer.h"

#include "pdf/source/pdf_source_render_session.h"

namespace morvent::conversion::docx {

bool source_render_session_is_open(const base::PdfSourceRenderSession* session) {
  return session != nullptr && session->is_open();
}

bool materialize_pure_path_hybrid_group(const SourceDrawingCompileInput&, const SourceDrawingGroupPlan&,
                                        base::PdfSourceRenderSession&,
                                        SourceDrawingOutputPatch::HybridDrawingGroupReplacement&, std::string& reason) {
  reason = "hybrid-materialization-unavailable";
  return false;
}

}  // namespace morvent::conversion::docx
