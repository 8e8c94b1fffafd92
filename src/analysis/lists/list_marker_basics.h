#pragma once

#include "analysis/lists/match_record.h"
#include "model/text_model.h"

// Wide gaps between the spans of a line, as text set at a tab stop shows.
namespace morvent::utils {

// Two consecutive spans of the line more than max(10.5, 2 x the larger font size) apart, as
// text set at a tab stop is. A numbered marker (not a bullet) is taken off a copy of the line
// first, so the space behind it does not count; null tests the line as it is.
bool lineHasTabPositionedGap(const nimbel::common::TextLine& line, const MatchResult* marker);

}  // namespace morvent::utils
