#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "analysis/lists/match_record.h"
#include "analysis/lists/numbering_options.h"

// Numbering tokens written in non-ASCII forms anywhere in a line (circled and full-width
// digits, Roman numeral characters, bracketed numbers, Chinese numerals, Arabic, Devanagari,
// Thai, Korean, Hebrew and Russian counters) and bullet glyphs. Only appends; offsets are bytes.
// The scans stop before candidates that would start past `last_start`; some that do may still
// be appended.
namespace morvent::utils {

void collectMultibyteTokens(std::string_view line, std::vector<Candidate>& candidates,
                            const NumberingOptions* options,
                            std::size_t last_start = std::string_view::npos);

}  // namespace morvent::utils
