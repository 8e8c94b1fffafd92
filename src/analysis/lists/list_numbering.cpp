#include "analysis/lists/list_numbering.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "analysis/lists/candidate_collection.h"
#include "analysis/lists/finalize_match.h"
#include "analysis/lists/marker_bytes.h"
#include "analysis/lists/marker_followers.h"

namespace morvent::utils {

MatchResult detectListNumberingPerLine(const std::string& line, const NumberingOptions* options,
                                       std::size_t last_start) {
  std::vector<Candidate> candidates;
  candidates.reserve(16);
  collectAllCandidatesRaw(line, options, candidates, last_start);
  if (candidates.empty()) return {};
  const auto first = std::min_element(candidates.begin(), candidates.end(), candidateOrder);
  MatchResult result = finalizeMatch(line, *first, options);
  if (options != nullptr && options->requirePunctuationAfterWordMarkers && result.matched &&
      needsFollower(result.format) && !hasFollowerMark(line, result.markerEnd)) {
    return {};
  }
  return result;
}

namespace {

NumberingOptions make_symbol_headed_marker_options() {
  NumberingOptions options = MakeListNumberingOptions();
  options.batchMode = false;
  options.useSeparators = true;
  options.singleLineContentFilter = true;
  options.bullets += "-";
  return options;
}

}  // namespace

std::string DetectSymbolHeadedListMarkerToken(const std::string& line) {
  // No candidate starts on a blank, so a marker kept below starts at the line's first other
  // byte; a line opening with a digit or a letter needs no detection.
  const std::size_t head = line.find_first_not_of(" \t");
  if (head != std::string::npos && (isAsciiDigitByte(static_cast<unsigned char>(line[head])) ||
                                    isAsciiLetterByte(static_cast<unsigned char>(line[head])))) {
    return {};
  }
  // Built once: the options hold a set of formats, and this runs line by line.
  static const NumberingOptions options = make_symbol_headed_marker_options();
  // The first candidate in candidate order starts first, and its marker starts where it does: one
  // starting after the head is refused below, so none is looked for past it.
  const MatchResult result = detectListNumberingPerLine(line, &options, head);
  if (!result.matched || result.markerStart < 0 ||
      static_cast<std::size_t>(result.markerStart) >= line.size()) {
    return {};
  }
  const auto start = static_cast<std::size_t>(result.markerStart);
  const bool blank_before = std::all_of(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(start),
                                        [](char c) { return c == ' ' || c == '\t'; });
  const auto first = static_cast<unsigned char>(line[start]);
  if (!blank_before || isAsciiDigitByte(first) || isAsciiLetterByte(first)) return {};
  return result.token.empty() ? line.substr(start, 1) : result.token;
}

}  // namespace morvent::utils
