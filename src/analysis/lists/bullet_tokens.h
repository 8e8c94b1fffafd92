#pragma once

#include <string_view>
#include <vector>

#include "analysis/lists/match_record.h"
#include "analysis/lists/numbering_options.h"

// Bullet glyphs of a line, standing alone (priority 75) or in brackets such as "(•)"
// (priority 76), as format-23 candidates.
namespace morvent::utils {

void collectBulletTokens(std::string_view line, std::vector<Candidate>& candidates,
                         const NumberingOptions* options);

}  // namespace morvent::utils
