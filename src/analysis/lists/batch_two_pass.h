#pragma once

#include <string>
#include <vector>

#include "analysis/lists/match_record.h"
#include "analysis/lists/numbering_options.h"

// Marker detection over a block of lines that belong together, judging every line's candidates
// by its neighbours: "i." before "ii." is Roman, "c." among letters is a letter, "1.5 kg" is
// no marker. One record per line, in line order.
namespace morvent::utils {

// Without options or batch mode, every line is detected on its own (`detectBatch`).
std::vector<MatchResult> detectBatchTwoPass(const std::vector<std::string>& lines, const NumberingOptions* options);

// One line: the batch detector on that line when the options ask for batch mode, else the
// line's first candidate finalised.
MatchResult detectListNumbering(const std::string& line, const NumberingOptions* options);

}  // namespace morvent::utils
