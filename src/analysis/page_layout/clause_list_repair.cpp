#include "analysis/page_layout/line_number_lists.h"
#include "analysis/page_layout/page_layout_passes.h"
#include "model/vel_logger.h"

namespace morvent::core {

void PageLayoutPasses::repair_docx_clause_lists(std::vector<nimbel::common::PageObject>& objects,
                                                const nimbel::common::Rect&) {
  downgrade_docx_line_number_lists(objects);
  log_format(kLogDebug,
             "Page layout: dotted clause rebuild and numbered heading attachment are not built yet; skipped.");
}

}  // namespace morvent::core
