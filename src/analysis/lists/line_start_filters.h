#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/lists/batch_settings.h"

// Candidate filters of batch marker detection that read the line around each candidate.
namespace morvent::utils {

// Lone letters that neither have a separator after them nor an alphabetic neighbour within
// the scan limit lose their letter candidate.
void dropIsolatedLetters(const std::vector<std::string>& lines, std::vector<LineCands>& candidates,
                         const BatchSettings& settings);

// The last offset at which a candidate passes the strict position rule: where the first
// character after the leading blanks that is neither a blank nor an opening bracket begins;
// npos when the line holds no such character.
std::size_t lastStrictMarkerStart(std::string_view line);

// The strict per-line rules: position, separator, parenthesised words, letters glued to text,
// hex away from the start, Chinese numerals, decimal fractions, dates, grouped digits and glued
// text.
void applyStrictLineStartRules(const std::string& line, LineCands& candidates, const NumberingOptions& options);

// A candidate of a delimited family must be followed by a separator mark; one that ends the
// line goes.
void applySeparatorRule(const std::string& line, LineCands& candidates);

}  // namespace morvent::utils
