#pragma once

#include <cstdint>
#include <string>

#include "model/enums.h"

// The records of list-marker detection: one raw candidate of a line and the finished match.
namespace morvent::utils {

using nimbel::common::LevelNumFmt;

// One place in a line where a numbering family could be read. Offsets are bytes into the line.
struct Candidate {
  LevelNumFmt format = LevelNumFmt::kNone;
  std::uint64_t start = 0;
  std::uint64_t end = 0;
  std::int32_t priority = 0;
  std::string text;
  // The span ends with a mark that is no part of the number (ordinals, "12．", "3.").
  bool suffixed = false;
  // -1 until parsed.
  std::int32_t value = -1;
};

// The marker of one line; a default record is the unmatched one.
struct MatchResult {
  bool matched = false;
  LevelNumFmt format = LevelNumFmt::kNone;
  std::string token;
  std::string levelText;
  std::int32_t value = 0;
  std::string bodyText;
  std::int32_t markerStart = -1;
  std::int32_t markerEnd = -1;
  std::int32_t bodyStart = -1;
};

// 1 decimal closed by a full stop, 2 parenthesised decimal, 3 bullet, 0 anything else.
std::int32_t classifyRescueKind(const MatchResult& match);

// Smaller start, then higher priority, then the longer token, then the smaller format code.
bool candidateOrder(const Candidate& a, const Candidate& b);

}  // namespace morvent::utils
