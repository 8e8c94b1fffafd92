#include "api/page_selection.h"

#include <numeric>

#include "model/vel_logger.h"

namespace morvent::common {

// The page-range parser is not part of this build yet: only the empty text (every page) is
// understood; any other text selects nothing and says why.
std::vector<int> select_pages(const std::string& page_ranges, int page_count) {
  if (!page_ranges.empty()) {
    log_format(kLogError, "Page ranges not available in this build: \"{}\" selects no page",
               page_ranges);
    return {};
  }
  std::vector<int> pages(static_cast<std::size_t>(std::max(page_count, 0)));
  std::iota(pages.begin(), pages.end(), 0);
  return pages;
}

}  // namespace morvent::common
