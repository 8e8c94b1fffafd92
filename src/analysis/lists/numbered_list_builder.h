#pragma once

#include <string>
#include <vector>

#include "analysis/lists/match_record.h"
#include "model/list_object.h"

// A block whose markers form a numbered sequence: levels, items, markers, level styles and
// item numbers.
namespace morvent::core {

// Fills `list` from copies of `lines` (left unchanged), one match per line; `texts` are the
// detection texts the matches were made from.
void build_numbered_list(nimbel::common::ListObject& list, const std::vector<nimbel::common::TextLine>& lines,
                         const std::vector<utils::MatchResult>& matches, const std::vector<std::string>& texts);

}  // namespace morvent::core
