/*
 * Recognises a number that opens a line, in ASCII or full-width digits, and turns it into a match.
 * The dotted path measures the run of digits, dots and blanks, checks its shape, parses the
 * segments, then rejects dates and quantities before it adds a candidate; the bare path needs only
 * one digit run, a blank and further text. Both skip leading blanks, work in byte offsets into the
 * line and end in finalizeMatch.
 */
#include "analysis/lists/line_start_markers.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "analysis/lists/dotted_checks.h"
#include "analysis/lists/finalize_match.h"
#include "analysis/lists/marker_bytes.h"

namespace morvent::utils {
namespace {

constexpr std::int32_t kLineStartPriority = 85;
constexpr std::size_t kMaxDottedSegments = 6;

// Tests before multiplying, because signed overflow is undefined. With a 32-bit int, 214748364
// followed by 7 still fits as 2147483647, while 8 gives the limit, and a saturated number stays
// there for later digits.
int appendDigit(int n, int digit) {
  constexpr int kMax = std::numeric_limits<int>::max();
  return n > (kMax - digit) / 10 ? kMax : n * 10 + digit;
}

bool isDotAt(std::string_view text, std::size_t pos) {
  return (pos < text.size() && text[pos] == '.') || isFullWidthDotAt(text, pos);
}

// Offset past the digits, dots and spaces that open the line at s, and past its last digit.
std::size_t scanDottedRun(std::string_view line, std::size_t s) {
  std::size_t e = s;
  for (std::size_t p = s; p < line.size();) {
    const auto c = static_cast<unsigned char>(line[p]);
    if (isAsciiDigitByte(c)) {
      // The end moves only on a digit, so trailing dots and blanks stay out of the token: "1.2.
      // Text" ends at offset 3.
      e = ++p;
    } else if (c == '.' || isAsciiSpaceByte(c)) {
      ++p;
    } else if (isFullWidthDigitAt(line, p)) {
      p += 3;
      e = p;
    } else if (isIdeographicSpaceAt(line, p) || isFullWidthDotAt(line, p)) {
      p += 3;
    } else {
      break;
    }
  }
  return e;
}

// At least two characters, a dot, no space before the first dot, a digit on both sides of
// every dot.
bool hasDottedShape(std::string_view token) {
  std::size_t chars = 0;
  bool dot_seen = false;
  bool digit_before = false;
  bool space_before_dot = false;
  for (std::size_t p = 0; p < token.size();) {
    const bool dot = isDotAt(token, p);
    const bool digit = isAsciiDigitByte(static_cast<unsigned char>(token[p])) ||
                       isFullWidthDigitAt(token, p);
    // The run scan admits no multi-byte character but the three-byte digits, "．" and U+3000.
    const std::size_t length = static_cast<unsigned char>(token[p]) >= 0x80 ? 3 : 1;
    if (dot) {
      // "1 .2" fails here by the blank and "1.2 .3" by the missing digit directly before its
      // second dot, while "1.2 3" passes, because a blank between digits is allowed once a dot has
      // been seen.
      if (!digit_before || space_before_dot) return false;
      const std::size_t next = p + length;
      if (next >= token.size() || !(isAsciiDigitByte(static_cast<unsigned char>(token[next])) ||
                                    isFullWidthDigitAt(token, next))) {
        return false;
      }
      dot_seen = true;
    } else if (!digit && !dot_seen) {
      space_before_dot = true;
    }
    digit_before = digit;
    p += length;
    ++chars;
  }
  return chars >= 2 && dot_seen;
}

// "12.05" reads as day 12, month 5.
bool isDayAndMonth(std::string_view token) {
  // Only two digits on each side count, so "1.5" goes on as a number; "10.12" is taken for a date
  // but "12.13" is not, there being no month 13.
  const std::string ascii = normalizeDottedTokenAscii(token);
  if (ascii.size() != 5 || ascii[2] != '.') return false;
  for (const std::size_t i : {0, 1, 3, 4}) {
    if (!isAsciiDigitByte(static_cast<unsigned char>(ascii[i]))) return false;
  }
  const int day = (ascii[0] - '0') * 10 + (ascii[1] - '0');
  const int month = (ascii[3] - '0') * 10 + (ascii[4] - '0');
  return day >= 1 && day <= 31 && month >= 1 && month <= 12;
}

// Follows one digit width only. A run that changes width ends at the change, and the bare-number
// caller then finds no blank there and gives no match.
std::size_t digitRunEnd(std::string_view line, std::size_t s, bool full_width) {
  std::size_t e = s;
  while (full_width ? isFullWidthDigitAt(line, e)
                    : (e < line.size() && isAsciiDigitByte(static_cast<unsigned char>(line[e])))) {
    e += full_width ? 3 : 1;
  }
  return e;
}

}  // namespace

bool parseDottedDecimalSegments(std::string_view text, std::vector<int>& numbers) {
  numbers.clear();
  std::size_t p = skipSpaces(text, 0);
  if (p >= text.size()) return false;
  int n = 0;
  bool pending = false;
  bool separator = false;
  int full_width = 0;
  while (p < text.size()) {
    const auto c = static_cast<unsigned char>(text[p]);
    if (isAsciiDigitByte(c)) {
      n = appendDigit(n, c - '0');
      pending = true;
      ++p;
    } else if (isFullWidthDigitAt(text, p, &full_width)) {
      n = appendDigit(n, full_width);
      pending = true;
      p += 3;
    } else if (isDotAt(text, p)) {
      // A dot needs digits since the previous one. On "1..2" this returns false with 1 already in
      // numbers, so the output counts only when the result is true.
      if (!pending) return false;
      numbers.push_back(n);
      n = 0;
      pending = false;
      separator = true;
      p = skipSpaces(text, p + (c == '.' ? 1 : 3));
    } else if (isAsciiSpaceByte(c) || isIdeographicSpaceAt(text, p)) {
      // The number so far survives a blank, so digits after it extend the same number. skipSpaces
      // has to move past each blank this branch accepts, or the loop would not end.
      p = skipSpaces(text, p);
    } else {
      break;
    }
  }
  // "1.2." ends with nothing pending and still gives 1 and 2; "1." fails because it leaves one
  // number.
  if (pending) numbers.push_back(n);
  return separator && numbers.size() > 1;
}

std::vector<int> parseDottedNumberingSegments(const std::string& text) {
  std::vector<int> numbers;
  if (!parseDottedDecimalSegments(text, numbers)) numbers.clear();
  return numbers;
}

void collectDottedDecimalAtLineStart(std::string_view line, std::vector<Candidate>& candidates,
                                     const NumberingOptions* options) {
  const std::size_t s = skipSpaces(line, 0);
  if (s >= line.size()) return;
  if (!isAsciiDigitByte(static_cast<unsigned char>(line[s])) && !isFullWidthDigitAt(line, s)) return;
  const std::size_t e = scanDottedRun(line, s);
  if (e <= s) return;
  const std::string_view token = line.substr(s, e - s);
  // Has to come before the parser, which is more lenient: it would read "1. 2" as 1 and 2.
  if (!hasDottedShape(token)) return;
  std::vector<int> numbers;
  if (!parseDottedDecimalSegments(token, numbers) || numbers.size() > kMaxDottedSegments) return;
  if (isDayAndMonth(token)) return;
  if (!shouldConsiderDottedAtLineStart(line, e) || isLikelyQuantityAfterToken(line, e, false)) return;
  if (!isFormatEnabled(options, LevelNumFmt::kDecimal)) return;
  candidates.push_back(
      {LevelNumFmt::kDecimal, s, e, kLineStartPriority, std::string(token), false, -1});
}

MatchResult detectDottedNumberingAtLineStart(const std::string& line,
                                             const NumberingOptions* options) {
  std::vector<Candidate> candidates;
  collectDottedDecimalAtLineStart(line, candidates, options);
  if (candidates.empty()) return {};
  return finalizeMatch(line, candidates.front(), options);
}

MatchResult detectBareDecimalNumberingAtLineStart(const std::string& line,
                                                  const NumberingOptions* options) {
  const std::size_t s = skipSpaces(line, 0);
  if (s >= line.size()) return {};
  const bool full_width = isFullWidthDigitAt(line, s);
  if (!full_width && !isAsciiDigitByte(static_cast<unsigned char>(line[s]))) return {};
  const std::size_t e = digitRunEnd(line, s, full_width);
  if (e >= line.size()) return {};
  if (!isAsciiSpaceByte(static_cast<unsigned char>(line[e])) && !isIdeographicSpaceAt(line, e)) {
    return {};
  }
  if (skipSpaces(line, e) >= line.size()) return {};
  // The format follows the digit width here, whereas dotted numbers are kDecimal in either width.
  const LevelNumFmt format = full_width ? LevelNumFmt::kDecimalFullWidth : LevelNumFmt::kDecimal;
  if (!isFormatEnabled(options, format)) return {};
  return finalizeMatch(line, {format, s, e, kLineStartPriority, line.substr(s, e - s), false, -1},
                       options);
}

}  // namespace morvent::utils
