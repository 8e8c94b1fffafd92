#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "analysis/lists/match_record.h"
#include "analysis/lists/numbering_options.h"

// Every raw marker candidate of one line that starts at or before `last_start`, from all
// collectors, with Roman and letter values filled and disabled formats, quantities and
// out-of-range values removed. Entries already in the list stay as they are.
namespace morvent::utils {

void collectAllCandidatesRaw(std::string_view line, const NumberingOptions* options,
                             std::vector<Candidate>& candidates,
                             std::size_t last_start = std::string_view::npos);

// English number words starting at or before `last_start` ("one", "Second"; not "ONE").
void collectEnglishWordTokens(std::string_view line, std::vector<Candidate>& candidates,
                              std::size_t last_start = std::string_view::npos);

// A decimal number in "[ ]", "【 】", "［ ］" or "〔 〕" opening the line (format 27, priority 83).
void collectBracketedDecimalAtLineStart(std::string_view line, std::vector<Candidate>& candidates);

}  // namespace morvent::utils
