#include "analysis/page_layout/clause_lists.h"
#include "analysis/page_layout/line_number_lists.h"
#include "analysis/page_layout/page_layout_passes.h"

namespace morvent::core {

void PageLayoutPasses::repair_docx_clause_lists(std::vector<nimbel::common::PageObject>& objects,
                                                const nimbel::common::Rect& flow) {
  downgrade_docx_line_number_lists(objects);
  rebuild_docx_uncovered_dotted_clause_lists(objects, flow);
  rebuild_docx_decimal_parent_lists(objects, flow);
  attach_docx_numbered_headings_to_lists(objects, flow);
}

}  // namespace morvent::core
