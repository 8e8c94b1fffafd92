/*
 * Turns the caller's options into bounded scan limits and answers small questions about single
 * candidates. The limits are worked out once for a block of lines and then shared by the passes
 * over it, so out-of-range option values are clamped here and need no second check.
 */
#include "analysis/lists/batch_settings.h"

#include <algorithm>
#include <string_view>

#include "analysis/lists/token_values.h"
#include "analysis/text/roman_numerals.h"

namespace morvent::utils {

BatchSettings deriveBatchSettings(const NumberingOptions& options) {
  BatchSettings settings;
  settings.ambiguityLimit = std::clamp(options.ambiguityScanLimit, 1, 50);
  settings.romanDistance = std::clamp(options.romanNeighbourDistance, 1, 50);
  const std::int32_t lookahead = std::clamp(options.romanSequenceLookahead, 0, 50);
  // Limit 4 and lookahead 1 give 8*4 + 4*1 = 36 lines; limit 1 and lookahead 0 give 8, raised to
  // 32.
  settings.window = std::max(8 * settings.ambiguityLimit + 4 * lookahead, 32);
  settings.promotionLimit = std::clamp(options.romanSequenceLookahead, 1, 10);
  // The smaller positive cap wins: 50 and 20 give 20, 50 and 0 give 50, 0 and 20 give 20. A
  // negative rest becomes 0, meaning no cap.
  std::int32_t cap = options.maxAmbiguousRomanValue;
  if (options.maxRomanValue > 0) {
    cap = options.maxRomanValue;
    if (options.maxAmbiguousRomanValue > 0 && options.maxAmbiguousRomanValue < cap) {
      cap = options.maxAmbiguousRomanValue;
    }
  }
  settings.romanCap = std::max(cap, 0);
  return settings;
}

Candidate* leadCandidate(LineCands& candidates) {
  // The pointer leads into the vector, so it must not be kept across an insertion, erasure or
  // sort.
  const auto lead = std::find_if(candidates.begin(), candidates.end(), [](const Candidate& c) { return c.start == 0; });
  return lead == candidates.end() ? nullptr : &*lead;
}

bool isSingleRomanLetter(const std::string& token) {
  return token.size() == 1 && kRomanLetters.find(token[0]) != std::string_view::npos;
}

bool isMultiLetterRoman(const Candidate& candidate) {
  return (candidate.format == LevelNumFmt::kUpperRoman || candidate.format == LevelNumFmt::kLowerRoman) &&
         candidate.text.size() >= 2;
}

std::int32_t romanValueOf(const std::string& token) {
  // The first byte alone decides the case; an empty token is parsed as upper case.
  const bool lower = !token.empty() && token[0] >= 'a' && token[0] <= 'z';
  return parseTokenValue(lower ? LevelNumFmt::kLowerRoman : LevelNumFmt::kUpperRoman, token);
}

std::int32_t cachedValue(Candidate& candidate) {
  // A negative value marks a number not parsed yet.
  if (candidate.value < 0) candidate.value = parseTokenValue(candidate.format, candidate.text);
  return candidate.value;
}

}  // namespace morvent::utils
