#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "analysis/lists/match_record.h"
#include "analysis/lists/numbering_options.h"

// Decimal and dotted numbers at the start of a line: clause numbers and line numbers.
namespace morvent::utils {

// True when the text is a dotted number of at least two numbers ("1.2.3", "１．２", "1.2 3"
// gives 1 and 23). Numbers too large for 32 bits saturate at the largest value.
bool parseDottedDecimalSegments(std::string_view text, std::vector<int>& numbers);

// The numbers of a dotted number; empty when the text is none.
std::vector<int> parseDottedNumberingSegments(const std::string& text);

// Appends at most one dotted number that opens the line (format 0, priority 85).
void collectDottedDecimalAtLineStart(std::string_view line, std::vector<Candidate>& candidates,
                                     const NumberingOptions* options);

MatchResult detectDottedNumberingAtLineStart(const std::string& line,
                                             const NumberingOptions* options);

// A run of ASCII (format 0) or full-width (format 14) digits opening the line, followed by a
// blank and more text.
MatchResult detectBareDecimalNumberingAtLineStart(const std::string& line,
                                                  const NumberingOptions* options);

}  // namespace morvent::utils
