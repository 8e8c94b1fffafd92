#pragma once

#include <string>

#include "analysis/lists/match_record.h"
#include "analysis/lists/numbering_options.h"

// Turns the candidate chosen for a line into its finished match: token value, separators,
// level text and body. Hyphenated words, empty bodies (when required) and dates are rejected.
namespace morvent::utils {

MatchResult finalizeMatch(const std::string& line, Candidate candidate,
                          const NumberingOptions* options);

}  // namespace morvent::utils
