/*
 * Reduces a finished match to a small kind code and puts raw candidates in order. The kind comes
 * from the format where that settles it, and from the level text for the two decimal formats.
 */
#include "analysis/lists/match_record.h"

#include <string_view>

#include "analysis/lists/marker_bytes.h"

namespace morvent::utils {
namespace {

std::int32_t decimalRescueKind(std::string_view level) {
  const std::size_t p = level.find("%1");
  const std::size_t n = level.size();
  if (p == std::string_view::npos || p + 2 >= n) return 0;
  // "%1." gives 1, while "%1.%2" gives 0 because another level follows the stop.
  if (level[p + 2] == '.') return (p + 3 >= n || level[p + 3] != '%') ? 1 : 0;
  if (p + 4 >= n) return 0;
  // The full-width stop takes three bytes, so the next level is looked for at p + 5.
  if (hasBytesAt(level, p + 2, 0xEF, 0xBC, 0x8E)) return (p + 5 >= n || level[p + 5] != '%') ? 1 : 0;
  if (hasBytesAt(level, p + 2, 0xEF, 0xBC, 0x89)) return 2;
  return 0;
}

}  // namespace

std::int32_t classifyRescueKind(const MatchResult& match) {
  if (!match.matched) return 0;
  if (match.format == LevelNumFmt::kBullet) return 3;
  if (match.format == LevelNumFmt::kDecimalEnclosedParen) return 2;
  if (match.format != LevelNumFmt::kDecimal &&
      match.format != LevelNumFmt::kDecimalEnclosedFullstop) {
    return 0;
  }
  return decimalRescueKind(match.levelText);
}

bool candidateOrder(const Candidate& a, const Candidate& b) {
  if (a.start != b.start) return a.start < b.start;
  if (a.priority != b.priority) return a.priority > b.priority;
  // The unsigned lengths count on end not lying before start.
  const std::uint64_t length_a = a.end - a.start;
  const std::uint64_t length_b = b.end - b.start;
  if (length_a != length_b) return length_a > length_b;
  return a.format < b.format;
}

}  // namespace morvent::utils
