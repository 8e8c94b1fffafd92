#pragma once

#include <memory>
#include <vector>

#include "pipeline/converter.h"
#include "pdf/paths/path_source_lineage_ledger.h"
#include "pdf/paths/path_source_reasons.h"
#include "pdf/source/pdf_page_object_index.h"

namespace morvent::common {

// The source capture of one page, made only for formats that ask for it: the page's object
// index, the lineage of its merged paths and the paths its analysis consumed.
struct Converter::PageCapture {
  std::unique_ptr<base::PdfPageObjectIndex> index;
  std::unique_ptr<base::PathSourceLineageLedger> ledger;
  std::vector<base::PathSourceConsumptionEvent> events;
};

}  // namespace morvent::common
