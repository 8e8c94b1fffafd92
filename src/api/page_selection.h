#pragma once

#include <string>
#include <vector>

namespace morvent::common {

// 0-based indices of the pages a page-range text selects from `page_count` pages, in the
// order the text gives them; an empty text selects every page.
std::vector<int> select_pages(const std::string& page_ranges, int page_count);

}  // namespace morvent::common
