/*
 * Tells whether a marker that could be an ordinary word needs punctuation after it, and whether
 * the line supplies that punctuation.
 */
#include "analysis/lists/marker_followers.h"

#include <algorithm>
#include <array>

#include "analysis/lists/marker_bytes.h"

namespace morvent::utils {

using nimbel::common::LevelNumFmt;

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
  // A marker that reaches the end of the line has nothing after it and so no follower.
  if (end < 0 || static_cast<std::size_t>(end) >= line.size()) return false;
  std::size_t p = static_cast<std::size_t>(end);
  while (p < line.size() && isAsciiSpaceByte(static_cast<unsigned char>(line[p]))) ++p;
  const std::string_view c = utf8CharAt(line, p);
  return !c.empty() && std::find(kFollowers.begin(), kFollowers.end(), c) != kFollowers.end();
}

}  // namespace morvent::utils
