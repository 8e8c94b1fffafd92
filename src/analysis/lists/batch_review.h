#pragma once

#include <string>
#include <vector>

#include "analysis/lists/match_record.h"
#include "analysis/lists/numbering_options.h"

// Review and rescue of a block's marker records as a sequence. Each pass edits the records in
// place: it resets a record, or replaces it by a finalised synthetic candidate.
namespace morvent::utils {

using BatchLines = std::vector<std::string>;

// All passes in their order: word markers, dominant kind, dotted runs, parenthesis style,
// plural quantities, long numbers, the one-line content filter.
void reviewBatchResults(const BatchLines& lines, const NumberingOptions& options, std::vector<MatchResult>& results);

// Roman numerals, number words and letters of other alphabets need punctuation after them or
// a neighbour that continues their sequence.
void reviewWordMarkers(const BatchLines& lines, const NumberingOptions& options, std::vector<MatchResult>& results);

// Lines missed among mostly bullets, full-stop decimals or parenthesised decimals come back
// when they carry the same kind of marker at the same indentation.
void rescueByDominantKind(const BatchLines& lines, const NumberingOptions& options, std::vector<MatchResult>& results);

// Dotted numbers (2.1, 2.2, ...) continuing a run of found ones come back, continuation lines
// between them notwithstanding.
void rescueDottedListItemsAcrossContinuationLines(const BatchLines& lines, const NumberingOptions& options,
                                                  std::vector<MatchResult>& results);

// "3 apples" stays only when another line continues its numbering.
void reviewPluralQuantities(const BatchLines& lines, const NumberingOptions& options, std::vector<MatchResult>& results);

// Bare numbers from the threshold up stay only in runs of consecutive numbers.
void reviewLargeBareNumbers(const NumberingOptions& options, std::vector<MatchResult>& results);

// A one-line block whose item reads like a number, a path, code or a caption has no marker.
void applySingleLineContentFilter(const BatchLines& lines, const NumberingOptions& options,
                                  std::vector<MatchResult>& results);

}  // namespace morvent::utils
