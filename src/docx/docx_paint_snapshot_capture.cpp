#include "docx/docx_converter.h"
#include "docx/evidence/source_path_paint_snapshot.h"
#include "docx/evidence/source_path_provenance_summary.h"
#include "pdf/paths/path_source_lineage_ledger.h"
#include "pdf/source/pdf_source_page_objects.h"

// The paint snapshot of a page, taken while its paths are captured.
namespace morvent::conversion::docx {

void Docx::capture_page_paint_snapshot(SourcePageState& state, const nimbel::common::PathComponents& paths,
                                       const base::PathSourceLineageLedger& ledger) {
  if (!state.object_index) return;
  state.paint_snapshot =
      std::make_unique<SourcePathPaintSnapshot>(paths, state.provenance_events, *state.object_index, ledger);
}

}  // namespace morvent::conversion::docx
