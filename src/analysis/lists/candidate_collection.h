#pragma once

#include <string_view>
#include <vector>

#include "analysis/lists/match_record.h"
#include "analysis/lists/numbering_options.h"

// Every raw marker candidate of one line, from all collectors, with Roman and letter values
// filled and disabled formats, quantities and out-of-range values removed. Entries already in
// the list stay as they are.
namespace morvent::utils {

void collectAllCandidatesRaw(std::string_view line, const NumberingOptions* options,
                             std::vector<Candidate>& candidates);

// English number words anywhere in the line ("one", "Second"; not "ONE").
void collectEnglishWordTokens(std::string_view line, std::vector<Candidate>& candidates);

// A decimal number in "[ ]", "【 】", "［ ］" or "〔 〕" opening the line (format 27, priority 83).
void collectBracketedDecimalAtLineStart(std::string_view line, std::vector<Candidate>& candidates);

}  // namespace morvent::utils
