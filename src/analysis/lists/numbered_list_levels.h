#pragma once

#include <vector>

#include "analysis/lists/match_record.h"
#include "model/text_model.h"

// Which level each numbered line of a block opens or continues.
namespace morvent::core {

// A numbered match: ordered (matched, not a bullet), with a format and a value above 0.
bool is_numbered_match(const utils::MatchResult& match);

// One level index per line: 0 or 1 for numbered lines that fit a level by style, geometry and
// sequence, -1 for every other line.
std::vector<int> assign_list_levels(const std::vector<nimbel::common::TextLine>& lines,
                                    const std::vector<utils::MatchResult>& matches);

}  // namespace morvent::core
