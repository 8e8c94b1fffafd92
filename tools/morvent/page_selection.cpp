/*
 * Turns a page selection into ranges and ranges into page numbers. Parsing knows nothing of the
 * document's length; pages past its end are dropped only in selected_pages.
 */
#include "page_selection.h"

namespace {

// Page numbers have at most this many digits, so that they fit an int.
constexpr std::size_t kMaxPageDigits = 9;

std::optional<int> parse_page(const std::string& text) {
  // Checking for digits and length first means stoi cannot throw: 999999999 still fits a 32-bit
  // int.
  if (text.empty() || text.size() > kMaxPageDigits || text.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  const int page = std::stoi(text);
  if (page < 1) return std::nullopt;
  return page;
}

std::optional<PageRange> parse_item(const std::string& item) {
  const std::size_t dash = item.find('-');
  if (dash == std::string::npos) {
    const std::optional<int> page = parse_page(item);
    if (!page) return std::nullopt;
    return PageRange{*page, *page};
  }
  // The split is at the first dash, so "1-2-3" fails on "2-3", and "-3" or "3-" on an empty half.
  const std::optional<int> first = parse_page(item.substr(0, dash));
  const std::optional<int> last = parse_page(item.substr(dash + 1));
  if (!first || !last || *last < *first) return std::nullopt;
  return PageRange{*first, *last};
}

}  // namespace

std::optional<std::vector<PageRange>> parse_page_selection(const std::string& text) {
  std::vector<PageRange> ranges;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    // Without a further comma the count is huge and substr stops at the text's end. Empty text or
    // a trailing comma yields an empty item, which is rejected.
    const std::optional<PageRange> range = parse_item(text.substr(start, comma - start));
    if (!range) return std::nullopt;
    ranges.push_back(*range);
    if (comma == std::string::npos) return ranges;
    start = comma + 1;
  }
}

std::vector<int> selected_pages(const std::vector<PageRange>& ranges, int page_count) {
  std::vector<int> pages;
  if (ranges.empty()) {
    for (int page = 1; page <= page_count; ++page) pages.push_back(page);
    return pages;
  }
  for (const PageRange& range : ranges) {
    // With 3 pages, "2-9,1" gives 2, 3, 1.
    for (int page = range.first; page <= range.last && page <= page_count; ++page) pages.push_back(page);
  }
  return pages;
}
