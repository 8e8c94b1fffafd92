#pragma once

#include <cstddef>
#include <string>

#include "analysis/lists/match_record.h"
#include "analysis/lists/numbering_options.h"

// Marker detection for one line on its own: collect every candidate, take the first in
// candidate order and finalise it.
namespace morvent::utils {

// Word and Roman markers must be followed by a separator mark when the options ask for it. Only
// candidates starting at or before `last_start` are collected.
MatchResult detectListNumberingPerLine(const std::string& line, const NumberingOptions* options,
                                       std::size_t last_start = std::string::npos);

// The marker token of a line whose marker begins with a symbol after leading blanks ("-",
// "•", "(•)"); empty when the line has none or its marker begins with a letter or digit.
std::string DetectSymbolHeadedListMarkerToken(const std::string& line);

}  // namespace morvent::utils
