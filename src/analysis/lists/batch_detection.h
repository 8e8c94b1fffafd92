#pragma once

#include <string>
#include <vector>

#include "analysis/lists/match_record.h"
#include "analysis/lists/numbering_options.h"

// Marker detection over a block of lines, one record per line in line order.
namespace morvent::utils {

// Every line detected on its own, then one parenthesis style for the block.
std::vector<MatchResult> detectBatch(const std::vector<std::string>& lines,
                                     const NumberingOptions* options);

// Parenthesised-decimal level texts of the block take the ASCII style when any marker of the
// block uses ASCII parentheses, else the full-width style when any uses full-width ones.
void unifyParenthesisStyle(const std::vector<std::string>& lines, std::vector<MatchResult>& results);

}  // namespace morvent::utils
