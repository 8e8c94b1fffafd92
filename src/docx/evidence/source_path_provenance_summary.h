#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "model/path_records.h"
#include "pdf/paths/path_source_lineage_ledger.h"
#include "pdf/paths/path_source_reasons.h"

namespace morvent::base {
class PdfSourcePageObjects;
}  // namespace morvent::base

// For every source path object of a page, whether the painted fragments it had after extraction
// all survived page analysis, where they went, and whether anything is unaccounted for.
namespace morvent::conversion::docx {

struct SourcePathProvenanceEvent {
  std::uint32_t source_object_id = 0;
  std::uint64_t fragments_before = 0;  // fragment references in the captured components
  std::uint64_t fragments_after = 0;   // the same in the current components
  std::uint64_t consumption_count = 0;
  std::uint64_t composite_path_count = 0;  // current paths resolving to two or more sources
  bool present_before = false;
  bool present_after = false;
  bool dropped_invisible = false;  // absent before, dropped only as empty or widthless
  bool fragments_accounted = false;
  bool unaccounted = false;
  bool provenance_complete = false;
  bool preserved = false;  // every fragment still held, in one piece, and nothing consumed
  std::vector<std::pair<base::PathConsumptionReason, std::uint64_t>> consumption_reasons;
  std::vector<std::pair<base::PathSourceDropReason, std::uint64_t>> drop_reasons;
  std::vector<std::uint32_t> composite_lineage_ids;
};

// One event per source object id (of either summary, of a consumption event, or of an indexed
// path object), ascending by id. `ledger` may be null.
std::vector<SourcePathProvenanceEvent> build_source_path_provenance_events(
    const nimbel::common::PathComponents& before, const nimbel::common::PathComponents& after,
    const std::vector<base::PathSourceConsumptionEvent>& consumption, const base::PdfSourcePageObjects& index,
    const base::PathSourceLineageLedger* ledger);

}  // namespace morvent::conversion::docx
