#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/lists/numbering_options.h"

// The pattern rows of marker collection.
namespace morvent::utils {

// A class of bytes matched without an expression: every byte of it alone (`runs` false) or
// every longest run of its bytes.
struct ByteClass {
  bool (*contains)(char) = nullptr;
  bool runs = false;
};

struct PatternSpec {
  LevelNumFmt format = LevelNumFmt::kNone;
  // The row's expression; null for a byte-class row.
  const std::regex* pattern = nullptr;
  ByteClass byte_class;
  // Every match holds an ASCII digit, so a line without one is not searched.
  bool needs_digit = false;
  std::int32_t priority = 0;
  // Empty for most rows; a match it rejects yields no candidate.
  std::function<bool(const std::string&)> validator;
};

// The rows in collection order; the hex row only when the options enable hex.
std::vector<PatternSpec> buildPatterns(const NumberingOptions* options);

// Calls `found(start, length)` for every match of `row` in `line`, left to right, exactly as
// iterating the row's expression over the line finds them.
template <typename Found>
void forEachMatch(const PatternSpec& row, std::string_view line, const Found& found) {
  if (row.needs_digit &&
      std::none_of(line.begin(), line.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return;
  }
  if (row.pattern == nullptr) {
    for (std::size_t start = 0; start < line.size(); ++start) {
      if (!row.byte_class.contains(line[start])) continue;
      std::size_t stop = start + 1;
      while (row.byte_class.runs && stop < line.size() && row.byte_class.contains(line[stop])) ++stop;
      found(start, stop - start);
      start = stop - 1;
    }
    return;
  }
  const std::cregex_iterator end;
  for (std::cregex_iterator it(line.data(), line.data() + line.size(), *row.pattern); it != end; ++it) {
    found(static_cast<std::size_t>(it->position()), static_cast<std::size_t>(it->length()));
  }
}

}  // namespace morvent::utils
