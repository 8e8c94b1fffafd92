#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/lists/match_record.h"
#include "analysis/lists/numbering_options.h"

// The working state of two-pass batch marker detection: every line's candidates and the scan
// limits derived from the options.
namespace morvent::utils {

using LineCands = std::vector<Candidate>;

struct BatchSettings {
  std::int32_t ambiguityLimit = 4;      // A
  std::int32_t romanDistance = 5;       // D
  std::int32_t window = 36;             // W, in lines
  std::int32_t promotionLimit = 1;      // P
  std::int32_t romanCap = 100;          // R; 0 when there is no cap
};

BatchSettings deriveBatchSettings(const NumberingOptions& options);

// The first candidate that starts the line, or null.
Candidate* leadCandidate(LineCands& candidates);

// A one-byte token that is one of C, D, I, L, M, V, X in either case.
bool isSingleRomanLetter(const std::string& token);
// A Roman candidate of two letters or more.
bool isMultiLetterRoman(const Candidate& candidate);
// The token read as a Roman number of its own case.
std::int32_t romanValueOf(const std::string& token);
// The candidate's number, parsed once and cached.
std::int32_t cachedValue(Candidate& candidate);

}  // namespace morvent::utils
