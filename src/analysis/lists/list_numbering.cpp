#include "analysis/lists/list_numbering.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "analysis/lists/candidate_collection.h"
#include "analysis/lists/finalize_match.h"
#include "analysis/lists/marker_bytes.h"

namespace morvent::utils {
namespace {

bool needsFollower(LevelNumFmt format) {
  switch (format) {
    case LevelNumFmt::kUpperRoman:
    case LevelNumFmt::kLowerRoman:
    case LevelNumFmt::kCardinalText:
    case LevelNumFmt::kOrdinalText:
    case LevelNumFmt::kChicago:
    case LevelNumFmt::kGanada:
    case LevelNumFmt::kChosung:
    case LevelNumFmt::kRussianLower:
    case LevelNumFmt::kRussianUpper:
    case LevelNumFmt::kArabicAlpha:
    case LevelNumFmt::kArabicAbjad:
    case LevelNumFmt::kHindiNumbers: return true;
    default: return false;
  }
}

bool hasFollowerMark(std::string_view line, std::int32_t end) {
  static constexpr std::array<std::string_view, 17> kFollowers = {
      ".", ")", "]", ":", ";", ",", "-", "_", "\u3001", "\u3002", "\uFF0C", "\uFF1A", "\uFF1B",
      "\uFF0E", "\uFF09", "\u3011", "\u2014"};
  if (end < 0 || static_cast<std::size_t>(end) >= line.size()) return false;
  std::size_t p = static_cast<std::size_t>(end);
  while (p < line.size() && isAsciiSpaceByte(static_cast<unsigned char>(line[p]))) ++p;
  const std::string_view c = utf8CharAt(line, p);
  return !c.empty() && std::find(kFollowers.begin(), kFollowers.end(), c) != kFollowers.end();
}

}  // namespace

MatchResult detectListNumberingPerLine(const std::string& line, const NumberingOptions* options) {
  std::vector<Candidate> candidates;
  candidates.reserve(16);
  collectAllCandidatesRaw(line, options, candidates);
  if (candidates.empty()) return {};
  const auto first = std::min_element(candidates.begin(), candidates.end(), candidateOrder);
  MatchResult result = finalizeMatch(line, *first, options);
  if (options != nullptr && options->requirePunctuationAfterWordMarkers && result.matched &&
      needsFollower(result.format) && !hasFollowerMark(line, result.markerEnd)) {
    return {};
  }
  return result;
}

std::string DetectSymbolHeadedListMarkerToken(const std::string& line) {
  NumberingOptions options = MakeListNumberingOptions();
  options.batchMode = false;
  options.useSeparators = true;
  options.singleLineContentFilter = true;
  options.bullets += "-";
  const MatchResult result = detectListNumberingPerLine(line, &options);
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
