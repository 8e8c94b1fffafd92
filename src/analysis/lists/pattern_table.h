#pragma once

#include <cstdint>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "analysis/lists/numbering_options.h"

// The regular-expression rows of marker collection.
namespace morvent::utils {

struct PatternSpec {
  LevelNumFmt format = LevelNumFmt::kNone;
  const std::regex* pattern = nullptr;
  std::int32_t priority = 0;
  // Empty for most rows; a match it rejects yields no candidate.
  std::function<bool(const std::string&)> validator;
};

// The rows in collection order; the hex row only when the options enable hex.
std::vector<PatternSpec> buildPatterns(const NumberingOptions* options);

}  // namespace morvent::utils
