/*
 * Reviews the records of a whole block in place, using the other lines as evidence for or against
 * each marker. A rejected record is reset to a default MatchResult, after which the later passes
 * treat the line as unmatched. The passes share the results vector, which runs parallel to the
 * lines, and each sees what the earlier ones changed, so their order affects the outcome.
 */
#include "analysis/lists/batch_review.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "analysis/lists/batch_detection.h"
#include "analysis/lists/dotted_checks.h"
#include "analysis/lists/line_start_markers.h"
#include "analysis/lists/marker_bytes.h"
#include "analysis/lists/marker_followers.h"

namespace morvent::utils {
namespace {

constexpr std::int32_t kNeighbourIndent = 2;

// The other record may count up or down: beside a 3, both 2 and 4 will do, if the format agrees
// and the starts are at most two apart.
bool continuesSequence(const MatchResult& other, const MatchResult& r) {
  return other.matched && other.format == r.format && std::abs(other.markerStart - r.markerStart) <= kNeighbourIndent &&
         (other.value == r.value - 1 || other.value == r.value + 1);
}

std::vector<int> dottedSegments(std::string_view token) {
  std::vector<int> segments;
  // A failed parse may leave some segments behind; clearing them makes an empty list mean "not
  // dotted".
  if (!parseDottedDecimalSegments(token, segments)) segments.clear();
  return segments;
}

// Same number of segments, same segments but the last, last ones one apart.
bool dottedNeighbours(const std::vector<int>& a, const std::vector<int>& b) {
  return a.size() >= 2 && a.size() == b.size() && std::equal(a.begin(), a.end() - 1, b.begin()) &&
         std::abs(a.back() - b.back()) == 1;
}

// Searches the whole block, not just adjacent lines. A plain 3 stays if a plain decimal 2 or 4
// exists, and 2.1 stays beside 2.2. The record must be an element of the results, since it is told
// from the others by its address.
bool pluralQuantityStays(const MatchResult& r, const std::vector<MatchResult>& results, const NumberingOptions& options) {
  const std::vector<int> segments = dottedSegments(r.token);
  if (segments.size() >= 2) {
    return options.keepDottedBeforePluralNouns ||
           std::any_of(results.begin(), results.end(), [&](const MatchResult& other) {
             return &other != &r && other.matched && dottedNeighbours(dottedSegments(other.token), segments);
           });
  }
  if (r.value <= 0) return false;
  return std::any_of(results.begin(), results.end(), [&](const MatchResult& other) {
    return &other != &r && other.matched && other.format == LevelNumFmt::kDecimal &&
           dottedSegments(other.token).size() < 2 && std::abs(other.value - r.value) == 1;
  });
}

// The level text must end with the number: "%1" qualifies, "%1." does not.
bool isLargeBareNumber(const MatchResult& r, const NumberingOptions& options) {
  const std::string_view level = r.levelText;
  return r.matched && r.format == LevelNumFmt::kDecimal && r.value >= options.largeNumberThreshold &&
         r.markerStart >= 0 && level.find("%1") != std::string_view::npos && level.find("%1") + 2 == level.size();
}

}  // namespace

void reviewBatchResults(const BatchLines& lines, const NumberingOptions& options, std::vector<MatchResult>& results) {
  reviewWordMarkers(lines, options, results);
  // Rescue fills unmatched lines, including those the word review has just cleared. It runs before
  // the style pass, so rescued parentheses are unified too, and before the number reviews, where
  // rescued records can support their neighbours.
  rescueByDominantKind(lines, options, results);
  rescueDottedListItemsAcrossContinuationLines(lines, options, results);
  unifyParenthesisStyle(lines, results);
  reviewPluralQuantities(lines, options, results);
  reviewLargeBareNumbers(options, results);
  applySingleLineContentFilter(lines, options, results);
}

void reviewWordMarkers(const BatchLines& lines, const NumberingOptions& options, std::vector<MatchResult>& results) {
  if (!options.requirePunctuationAfterWordMarkers) return;
  for (std::size_t i = 0; i < results.size(); ++i) {
    MatchResult& r = results[i];
    if (!r.matched || !needsFollower(r.format) || hasFollowerMark(lines[i], r.markerEnd)) continue;
    // The previous record has already been reviewed, so a dropped marker no longer supports the
    // next one; the following record still counts as first detected.
    if (options.acceptWordMarkersWithNeighbours && r.value >= 1 &&
        ((i > 0 && continuesSequence(results[i - 1], r)) ||
         (i + 1 < results.size() && continuesSequence(results[i + 1], r)))) {
      continue;
    }
    r = MatchResult{};
  }
}

void reviewPluralQuantities(const BatchLines& lines, const NumberingOptions& options, std::vector<MatchResult>& results) {
  for (std::size_t i = 0; i < results.size(); ++i) {
    MatchResult& r = results[i];
    if (!r.matched || r.format != LevelNumFmt::kDecimal || r.markerEnd < 0) continue;
    const std::size_t end = static_cast<std::size_t>(r.markerEnd);
    // Only lines that count as a quantity with the flag set, but not without it, are judged here.
    if (!isLikelyQuantityAfterToken(lines[i], end, true) || isLikelyQuantityAfterToken(lines[i], end, false)) continue;
    if (!pluralQuantityStays(r, results, options)) r = MatchResult{};
  }
}

void reviewLargeBareNumbers(const NumberingOptions& options, std::vector<MatchResult>& results) {
  if (!options.checkLargeBareNumbers) return;
  std::vector<std::size_t> members;
  for (std::size_t i = 0; i < results.size(); ++i) {
    if (isLargeBareNumber(results[i], options)) members.push_back(i);
  }
  const std::size_t gap = static_cast<std::size_t>(std::max(options.largeNumberMaxLineGap, 0));
  const std::int32_t indent = std::max(options.largeNumberMaxIndentDelta, 0);
  // A minimum of 1 keeps every run, since each has at least one member.
  const std::size_t min_run = static_cast<std::size_t>(std::max(options.largeNumberMinRun, 1));
  for (std::size_t begin = 0; begin < members.size();) {
    std::size_t end = begin + 1;
    while (end < members.size()) {
      const MatchResult& last = results[members[end - 1]];
      const MatchResult& next = results[members[end]];
      // Each member is compared with the one before it, so the indent may shift gradually along a
      // run. A line gap of 0 makes every member a run of its own.
      if (members[end] - members[end - 1] > gap || std::abs(next.markerStart - last.markerStart) > indent ||
          next.value != last.value + 1) {
        break;
      }
      ++end;
    }
    // With a minimum of 3, the run 2001, 2002, 2003 stays, while 2001, 2002 alone is cleared.
    if (end - begin < min_run) {
      for (std::size_t k = begin; k < end; ++k) results[members[k]] = MatchResult{};
    }
    begin = end;
  }
}

}  // namespace morvent::utils
