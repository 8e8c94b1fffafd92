#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/lists/numbering_options.h"

// The pattern rows of marker collection.
namespace morvent::utils {

// One match of a row: byte offset and length; `start` is npos when there is none.
struct PatternMatch {
  std::size_t start = std::string_view::npos;
  std::size_t length = 0;
};

// The first match at or after `from`, found the way a leftmost-first search of the row's
// expression over line[from, end) finds it.
using PatternScan = PatternMatch (*)(std::string_view line, std::size_t from);

struct PatternSpec {
  LevelNumFmt format = LevelNumFmt::kNone;
  PatternScan scan = nullptr;
  // Every match holds an ASCII digit, so a line without one is not searched.
  bool needs_digit = false;
  std::int32_t priority = 0;
  // Empty for most rows; a match it rejects yields no candidate.
  std::function<bool(const std::string&)> validator;
};

// The rows in collection order; the hex row only when the options enable hex.
std::vector<PatternSpec> buildPatterns(const NumberingOptions* options);

// Calls `found(start, length)` for every match of `row` in `line` that starts at or before
// `last_start`, left to right, each search resuming at the end of the previous match (matches
// never overlap and are never empty).
template <typename Found>
void forEachMatch(const PatternSpec& row, std::string_view line, const Found& found,
                  std::size_t last_start = std::string_view::npos) {
  if (row.needs_digit &&
      std::none_of(line.begin(), line.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return;
  }
  for (PatternMatch match = row.scan(line, 0); match.start != std::string_view::npos && match.start <= last_start;
       match = row.scan(line, match.start + match.length)) {
    found(match.start, match.length);
  }
}

}  // namespace morvent::utils
