#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "font/font_info.h"
#include "font/substitution/exact_font_match_rank.h"

namespace font::substitution {

// The face a ladder rung chose, its rank and the rung's reason tag; index -1 and an empty
// reason when no rung chose one.
struct CandidateSelection {
  int32_t index = -1;
  ExactFontMatchRank rank;
  std::string reason;
};

// Tries the rungs from the most specific evidence (the curated mapping of the source's name, the
// installed source family, the context face) to any installed face that shows the text, and
// returns the best-ranked face of the first rung that keeps one. `excluded_physical_id` (empty
// for none) is left out; `context` is a face already chosen for related text, or null.
CandidateSelection select_curated_candidate(const std::vector<nimbel::common::FontInfo>& catalogue,
                                            const nimbel::common::FontInfo& source,
                                            std::string_view excluded_physical_id,
                                            const nimbel::common::FontInfo* context);

}  // namespace font::substitution
