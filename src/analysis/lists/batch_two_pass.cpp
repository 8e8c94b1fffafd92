/*
 * Detects the markers of a block in two passes: first it gathers the candidates of every line,
 * then it settles them against their neighbours and finalises one per line. The candidate lists
 * are the shared state, indexed like the lines, and each step narrows or reorders them before the
 * next one reads them. The finished records then go through a review of the whole sequence.
 */
#include "analysis/lists/batch_two_pass.h"

#include <algorithm>
#include <cstddef>

#include "analysis/lists/batch_detection.h"
#include "analysis/lists/batch_review.h"
#include "analysis/lists/batch_settings.h"
#include "analysis/lists/candidate_collection.h"
#include "analysis/lists/finalize_match.h"
#include "analysis/lists/line_start_filters.h"
#include "analysis/lists/list_numbering.h"
#include "analysis/lists/roman_letter_review.h"

namespace morvent::utils {

std::vector<MatchResult> detectBatchTwoPass(const std::vector<std::string>& lines, const NumberingOptions* options) {
  if (options == nullptr || !options->batchMode) return detectBatch(lines, options);
  std::vector<LineCands> candidates(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The strict rules drop every candidate that starts past the line's opening brackets.
    const std::size_t last_start =
        options->strictLineStartFilters ? lastStrictMarkerStart(lines[i]) : std::string_view::npos;
    collectAllCandidatesRaw(lines[i], options, candidates[i], last_start);
  }
  const BatchSettings settings = deriveBatchSettings(*options);
  // Needs the candidates of all lines, so it cannot move into the loop above. It also runs before
  // the strict rules, which therefore work on Roman readings already settled.
  reviewRomanLetterReadings(candidates, settings, options->resolveAmbiguousRomanLetters);
  if (options->strictLineStartFilters) {
    dropIsolatedLetters(lines, candidates, settings);
    for (std::size_t i = 0; i < lines.size(); ++i) applyStrictLineStartRules(lines[i], candidates[i], *options);
  }
  std::vector<MatchResult> results(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    applySeparatorRule(lines[i], candidates[i]);
    // A line left without candidates keeps its default record, so results stay aligned with lines.
    if (candidates[i].empty()) continue;
    // Only the front candidate is finalised, so this order decides which reading wins.
    std::sort(candidates[i].begin(), candidates[i].end(), candidateOrder);
    results[i] = finalizeMatch(lines[i], candidates[i].front(), options);
  }
  reviewBatchResults(lines, *options, results);
  return results;
}

MatchResult detectListNumbering(const std::string& line, const NumberingOptions* options) {
  // The block has one line and batch mode is on, so the result holds exactly one record and
  // front() is valid.
  if (options != nullptr && options->batchMode) return detectBatchTwoPass({line}, options).front();
  return detectListNumberingPerLine(line, options);
}

}  // namespace morvent::utils
