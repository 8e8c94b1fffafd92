#include "analysis/utils/page_ranges.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <string_view>

namespace morvent::utils {
namespace {

// Reads a base-10 int as std::stoi does: leading blanks skipped, an optional sign, reading
// stops at the first character that is not a digit. Empty without a digit or outside int.
std::optional<int> read_int(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
  if (start < text.size() && text[start] == '+') {
    ++start;
    if (start == text.size() || !std::isdigit(static_cast<unsigned char>(text[start]))) {
      return std::nullopt;
    }
  }
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data() + start, end, value);
  if (error != std::errc()) return std::nullopt;
  return value;
}

// Appends the indices of the pages first..last that exist; never walks past the page count.
void append_pages(long long first, long long last, int page_count, std::vector<int>* pages) {
  first = std::max(first, 1LL);
  last = std::min(last, static_cast<long long>(page_count));
  for (long long page = first; page <= last; ++page) pages->push_back(static_cast<int>(page - 1));
}

// Adds the pages of one token; false when the token is not a page number or range.
bool add_token(std::string_view token, int page_count, std::vector<int>* pages) {
  const std::size_t dash = token.find('-');
  if (dash == std::string_view::npos) {
    const std::optional<int> page = read_int(token);
    if (!page) return false;
    append_pages(*page, *page, page_count, pages);
    return true;
  }
  const std::optional<int> first = read_int(token.substr(0, dash));
  const std::optional<int> last = read_int(token.substr(dash + 1));
  if (!first || !last) return false;
  append_pages(*first, *last, page_count, pages);
  return true;
}

}  // namespace

std::vector<int> PageRanges::parse_page_ranges(const std::string& text, int page_count) {
  std::vector<int> pages;
  if (text.empty()) {
    append_pages(1, page_count, page_count, &pages);
    return pages;
  }
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    if (!add_token(rest.substr(0, comma), page_count, &pages)) return {};
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return pages;
}

}  // namespace morvent::utils
