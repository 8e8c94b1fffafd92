#pragma once

#include <string>

#include "model/text_model.h"

// The least of list-marker detection that text-object merging needs: symbol bullets at the
// start of a text and wide gaps between the spans of a line. The list detector supersedes it.
namespace morvent::utils {

// A marker the list detector matched at the start of a line.
struct MatchResult {
  std::string token;
};

// The bullet symbol at the start of the text after leading blanks, as UTF-8, when text follows
// it (dashes and the hyphen need a blank after them, so "-5" is no marker); empty otherwise.
std::string DetectSymbolHeadedListMarkerToken(const std::string& text);

// Two consecutive spans of the line more than max(10.5, 2 x the larger font size) apart, as
// text set at a tab stop is. The marker is not used yet: every line is tested as a markerless
// one.
bool lineHasTabPositionedGap(const nimbel::common::TextLine& line, const MatchResult* marker);

}  // namespace morvent::utils
