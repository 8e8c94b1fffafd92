#pragma once

#include <optional>
#include <string>
#include <vector>

// Pages counted from 1, both ends included.
struct PageRange {
  int first = 1;
  int last = 1;
};

// The ranges of a page selection such as "1-3,5": pages and ascending ranges counted from 1,
// separated by commas; nothing when an item is malformed, names page 0 or descends ("2-1").
std::optional<std::vector<PageRange>> parse_page_selection(const std::string& text);

// The pages of a document of `page_count` pages that `ranges` name, in the order named (a page
// named twice comes twice), as the library selects them; every page when `ranges` is empty.
std::vector<int> selected_pages(const std::vector<PageRange>& ranges, int page_count);
