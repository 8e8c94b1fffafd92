/*
 * Turns a page-range text into page indices by handing it to PageRanges.
 */
#include "api/page_selection.h"

#include "analysis/utils/page_ranges.h"

namespace morvent::common {

std::vector<int> select_pages(const std::string& page_ranges, int page_count) {
  return utils::PageRanges::parse_page_ranges(page_ranges, page_count);
}

}  // namespace morvent::common
