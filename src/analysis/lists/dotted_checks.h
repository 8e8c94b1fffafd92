#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "analysis/lists/match_record.h"
#include "analysis/lists/numbering_options.h"

// Follower, quantity and date tests of numbers that open a line.
namespace morvent::utils {

// pos is just behind a dotted number at the line start: may it stand as a marker there?
bool shouldConsiderDottedAtLineStart(std::string_view line, std::size_t pos);

// "0.15" and "1.05" read as decimal fractions (values in a table cell), not as section numbers
// such as "0.1", "1.0" or "3.12": a numbering neither counts from 0 into two digits nor pads a
// later level with zeros.
bool isDecimalFractionToken(std::string_view token);

// An ASCII copy of a dotted token: spaces dropped, full-width digits and "．" as ASCII.
std::string normalizeDottedTokenAscii(std::string_view token);

// Every run of two or more adjacent copies of t in s becomes one copy; t is not empty.
void collapseDoubledText(std::string& s, std::string_view t);

// The text from pos on reads as the unit of a quantity ("3 cups", "25℃", "1 1/2 tsp").
bool isLikelyQuantityAfterToken(std::string_view line, std::size_t pos, bool allowPluralUnits);

// The decimal marker of the match opens a date or date range ("2023年5月1日", "2020 ~ 2022").
bool isLikelyDateLikeDecimalLineStart(std::string_view line, const MatchResult& match,
                                      const NumberingOptions* options);

}  // namespace morvent::utils
