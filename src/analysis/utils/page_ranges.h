#pragma once

#include <string>
#include <vector>

namespace morvent::utils {

class PageRanges {
 public:
  // The pages a host's selection text names, as 0-based indices in the order of the text
  // ("1-3,5"; empty selects every page). Pages outside 1..page_count are dropped; a token that
  // is not a number makes the whole result empty. Work and memory are bounded by the page
  // count per token, whatever numbers the text holds.
  static std::vector<int> parse_page_ranges(const std::string& text, int page_count);
};

}  // namespace morvent::utils
