#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "docx/drawing/source_drawing_groups.h"

namespace morvent::base {
class PdfSourceRenderSession;
}  // namespace morvent::base

// The vector replacements of one page: hybrid and multi-token vector groups, then compound
// merges inside the emitted path groups that no group consumed.
namespace morvent::conversion::docx {

// Which outputs the vector replacements of one page have taken or still ask for.
class SourceDrawingVectorMaterializationState {
 public:
  SourceDrawingVectorMaterializationState();
  ~SourceDrawingVectorMaterializationState();
  SourceDrawingVectorMaterializationState(SourceDrawingVectorMaterializationState&&) noexcept;
  SourceDrawingVectorMaterializationState& operator=(SourceDrawingVectorMaterializationState&&) noexcept;

  bool has_pending_compound(std::uint64_t token) const;
  bool materialized_hybrid(std::uint64_t token) const;
  bool materialized_vector(std::uint64_t token) const;

  struct Record;
  Record& record() { return *record_; }
  const Record& record() const { return *record_; }

 private:
  std::unique_ptr<Record> record_;
};

// Collects the compound merges the ready plans ask for; true when `blockers` is empty afterwards.
bool initialize_source_drawing_group_vector_materialization(const SourceDrawingCompileInput& input,
                                                            const SourceDrawingPagePlan& page_plan,
                                                            SourceDrawingVectorMaterializationState& state,
                                                            std::vector<std::string>& blockers);

// Hybrid groups (only with a session whose document is open) and multi-token vector groups whose
// outputs no other candidate contests; their outputs' compound requests are withdrawn.
void materialize_source_drawing_group_vector_groups(const SourceDrawingCompileInput& input,
                                                    const SourceDrawingPagePlan& page_plan,
                                                    base::PdfSourceRenderSession* session,
                                                    SourceDrawingVectorMaterializationState& state,
                                                    SourceDrawingOutputPatch& patch);

// Rebuilds every emitted path group that still has compound requests. A refusal (the page's
// output index, or any one merge) goes to the patch's blockers and answers false: the pass failed.
bool finalize_source_drawing_group_vector_materialization(const SourceDrawingCompileInput& input,
                                                          SourceDrawingVectorMaterializationState& state,
                                                          SourceDrawingOutputPatch& patch);

}  // namespace morvent::conversion::docx
