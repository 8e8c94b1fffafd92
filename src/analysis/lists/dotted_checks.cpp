/*
 * Tells line numbering apart from quantities, decimal fractions and dates that look like it. The
 * scanning helpers take a byte position and return the one they reached, or the same one if
 * nothing matched, so the checks can chain them. Each check then looks at what follows the number:
 * a unit word, a month and separator, or a date character nearby. Tokens that may hold full-width
 * digits or dots are turned into ASCII before they are measured.
 */
#include "analysis/lists/dotted_checks.h"

#include <algorithm>
#include <array>

#include "analysis/lists/marker_bytes.h"

namespace morvent::utils {
namespace {

// Matches the en dash and the em dash, three bytes each. The ASCII hyphen is left to the callers.
bool isDashAt(std::string_view text, std::size_t pos) {
  return hasBytesAt(text, pos, 0xE2, 0x80, 0x93) || hasBytesAt(text, pos, 0xE2, 0x80, 0x94);
}

bool isByteAt(std::string_view text, std::size_t pos, std::string_view bytes) {
  return pos < text.size() && bytes.find(text[pos]) != std::string_view::npos;
}

bool isAsciiAlnumAt(std::string_view text, std::size_t pos) {
  if (pos >= text.size()) return false;
  const auto c = static_cast<unsigned char>(text[pos]);
  return isAsciiDigitByte(c) || isAsciiLetterByte(c);
}

bool isLikelyUnitToken(std::string_view word, bool allowPluralUnits) {
  static constexpr std::array<std::string_view, 76> kUnits = {
      "mp",       "ghz",       "mhz",     "khz",     "hz",      "gb",         "mb",
      "kb",       "tb",        "kg",      "mg",      "g",       "km",         "cm",
      "mm",       "m",         "mah",     "wh",      "w",       "v",          "cup",
      "cups",     "c",         "tsp",     "teaspoon", "teaspoons", "tbsp",   "tablespoon",
      "tablespoons", "oz",     "ounce",   "ounces",  "lb",      "lbs",        "pound",
      "pounds",   "ml",        "l",       "liter",   "liters",  "litre",      "litres",
      "pt",       "pint",      "pints",   "qt",      "quart",   "quarts",     "gal",
      "gallon",   "gallons",   "inch",    "inches",  "egg",     "eggs",       "stick",
      "sticks",   "clove",     "cloves",  "pinch",   "pinches", "dash",       "dashes",
      "can",      "cans",      "pack",    "packs",   "package", "packages",   "packet",
      "packets",  "slice",     "slices",  "piece",   "pieces",  "whole"};
  if (word.empty()) return false;
  // Has to come before the loop below, which turns away any word with a non-ASCII byte.
  if (word == "\u2103" || word == "\u00B0C") return true;
  std::string lower(word);
  for (char& c : lower) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (std::find(kUnits.begin(), kUnits.end(), lower) != kUnits.end()) return true;
  // A rough plural test for words outside the table: "steps" passes, "class" fails for its double
  // s and "bus" for its length.
  return allowPluralUnits && lower.size() >= 4 && lower.back() == 's' &&
         lower[lower.size() - 2] != 's';
}

// Passes over any run of ASCII commas, colons and semicolons and full-width commas and colons,
// with the blanks after each.
std::size_t skipQuantitySeparators(std::string_view line, std::size_t p) {
  while (p < line.size()) {
    if (isByteAt(line, p, ",:;")) {
      p = skipSpaces(line, p + 1);
    } else if (hasBytesAt(line, p, 0xEF, 0xBC, 0x8C) || hasBytesAt(line, p, 0xEF, 0xBC, 0x9A)) {
      p = skipSpaces(line, p + 3);
    } else {
      break;
    }
  }
  return p;
}

std::size_t digitRunEnd(std::string_view text, std::size_t p) {
  while (p < text.size() && isAsciiDigitByte(static_cast<unsigned char>(text[p]))) ++p;
  return p;
}

// "1/2 " before the unit word is passed over.
std::size_t skipFraction(std::string_view line, std::size_t p) {
  // In "1/2 cup" the slash is at 1, the second number ends at 3 and the result is 4. An incomplete
  // fraction, or one with nothing after it, leaves the position where it was so that its digits
  // are read as the word.
  const std::size_t slash = digitRunEnd(line, p);
  if (slash == p || slash >= line.size() || line[slash] != '/') return p;
  const std::size_t after = digitRunEnd(line, slash + 1);
  if (after == slash + 1) return p;
  const std::size_t next = skipSpaces(line, after);
  return next < line.size() ? next : p;
}

std::string_view quantityWord(std::string_view line, std::size_t p) {
  constexpr std::size_t kMaxWordBytes = 15;
  const std::size_t start = p;
  // The length is tested before each step, so the word can end slightly above 15 bytes and a
  // longer one comes back cut. Other characters end it too: "cup-sized" gives "cup".
  while (p < line.size() && p - start <= kMaxWordBytes) {
    if (isAsciiAlnumAt(line, p)) {
      ++p;
    } else if (hasBytesAt(line, p, 0xE2, 0x84, 0x83)) {
      p += 3;
    } else {
      break;
    }
  }
  return line.substr(start, p - start);
}

bool isYear(std::int64_t value, std::int32_t min_year, std::int32_t max_year) {
  return value >= min_year && value <= max_year;
}

// A month number 1..12 right at b, followed by a date separator.
bool yearFollowedByMonth(std::string_view body, std::size_t b) {
  // Takes one or two digits, ASCII or full-width in any mix. "05-" gives 5 and passes; "13/" is
  // out of range; "123-" fails because after 12 comes a digit where a separator is needed.
  int first = 0;
  std::size_t p = b;
  if (p < body.size() && isAsciiDigitByte(static_cast<unsigned char>(body[p]))) {
    first = body[p] - '0';
    ++p;
  } else if (isFullWidthDigitAt(body, p, &first)) {
    p += 3;
  } else {
    return false;
  }
  int month = first;
  int second = 0;
  if (p < body.size() && isAsciiDigitByte(static_cast<unsigned char>(body[p]))) {
    month = first * 10 + (body[p] - '0');
    ++p;
  } else if (isFullWidthDigitAt(body, p, &second)) {
    month = first * 10 + second;
    p += 3;
  }
  if (month < 1 || month > 12) return false;
  p = skipSpaces(body, p);
  return isByteAt(body, p, "-./") || isFullWidthDotAt(body, p) || isDashAt(body, p);
}

// Date words, or a range mark with a year, within 24 bytes after the number.
bool dateWindow(std::string_view line, std::size_t start, std::int32_t min_year,
                std::int32_t max_year) {
  constexpr std::size_t kWindowBytes = 24;
  if (start >= line.size()) return false;
  const std::size_t end = std::min(start + kWindowBytes, line.size());
  // Three findings are collected in any order. A date character is enough alone, while a separator
  // needs a plausible year with it: after the first year in "1999 - 2004", the dash and 2004
  // together give true.
  bool date_word = false;
  bool separator = false;
  bool year = false;
  for (std::size_t p = start; p < end;) {
    if (isByteAt(line, p, "-/~")) {
      separator = true;
      ++p;
    } else if (startsWithUtf8(line, p, "\uFF5E") || startsWithUtf8(line, p, "\u81F3") ||
               startsWithUtf8(line, p, "\u5230")) {
      separator = true;
      p += 3;
    } else if (startsWithUtf8(line, p, "\u5E74") || startsWithUtf8(line, p, "\u6708") ||
               startsWithUtf8(line, p, "\u65E5") || startsWithUtf8(line, p, "\u53F7")) {
      date_word = true;
      p += 3;
    } else if (p + 3 <= end && isDashAt(line, p)) {
      // The dash and the four digits must lie wholly inside the window.
      separator = true;
      p += 3;
    } else if (p + 4 <= end && digitRunEnd(line.substr(0, p + 4), p) == p + 4) {
      // Four ASCII digits always convert, so this cannot throw. A longer run is read in steps of
      // four: "12024" is seen as 1202 and then a lone 4.
      const std::int64_t value = std::stoll(std::string(line.substr(p, 4)));
      year = year || isYear(value, min_year, max_year);
      p += 4;
    } else {
      // Steps by whole characters so that the next test does not begin in the middle of one.
      p += utf8LengthOf(static_cast<unsigned char>(line[p]));
    }
  }
  return date_word || (separator && year);
}

// Gives 0 unless the whole token is digits: four full-width digits give 4, while "1.2" gives 0.
std::size_t asciiDigitCount(std::string_view token) {
  const std::string ascii = normalizeDottedTokenAscii(token);
  const bool all_digits = !ascii.empty() && digitRunEnd(ascii, 0) == ascii.size();
  return all_digits ? ascii.size() : 0;
}

}  // namespace

bool shouldConsiderDottedAtLineStart(std::string_view line, std::size_t pos) {
  if (pos >= line.size()) return true;
  const auto c = static_cast<unsigned char>(line[pos]);
  if (isAsciiSpaceByte(c) || isIdeographicSpaceAt(line, pos)) {
    const std::size_t next = skipSpaces(line, pos);
    if (next >= line.size()) return true;
    const auto n = static_cast<unsigned char>(line[next]);
    // After blanks, a digit or a lowercase letter suggests running text: "1.2 Scope" is considered
    // and "1.2 million" is not.
    return !isAsciiDigitByte(n) && !(n >= 'a' && n <= 'z');
  }
  if (isByteAt(line, pos, "),.:;]")) return true;
  static constexpr std::array<std::string_view, 8> kFollowers = {
      "\u3001", "\u3002", "\uFF0C", "\uFF1A", "\uFF1B", "\uFF0E", "\uFF09", "\uFF1D"};
  for (const std::string_view follower : kFollowers) {
    if (startsWithUtf8(line, pos, follower)) return true;
  }
  // A dash followed by a letter or digit reads as a range, so "1.2–1.5" is turned down. Any other
  // character directly after the number, as in "1.2kg", ends in false.
  if (isDashAt(line, pos)) return !isAsciiAlnumAt(line, skipSpaces(line, pos + 3));
  return false;
}

bool isDecimalFractionToken(std::string_view token) {
  const std::string ascii = normalizeDottedTokenAscii(token);
  const std::size_t dot = ascii.find('.');
  // Exactly one dot is allowed and it may not come first, so "1.2.3" is no fraction.
  if (dot == std::string::npos || dot == 0 || ascii.find('.', dot + 1) != std::string::npos) return false;
  const std::string_view fraction = std::string_view(ascii).substr(dot + 1);
  if (fraction.size() < 2) return false;
  // "0.25" and "3.05" count as fractions. "1.25" does not, as it could be section 25 of chapter 1,
  // and "0.5" has already failed on length.
  return ascii.compare(0, dot, "0") == 0 || fraction.front() == '0';
}

std::string normalizeDottedTokenAscii(std::string_view token) {
  std::string ascii;
  for (std::size_t i = 0; i < token.size();) {
    const auto c = static_cast<unsigned char>(token[i]);
    int digit = 0;
    // Drops ASCII blanks and control bytes wherever they stand in the token.
    if (c <= 0x20) {
      ++i;
    } else if (i + 2 >= token.size()) {
      // Fewer than three bytes remain, too few for a full-width character, so the byte is copied
      // without the tests below.
      ascii += static_cast<char>(c);
      ++i;
    } else if (isIdeographicSpaceAt(token, i)) {
      i += 3;
    } else if (isFullWidthDotAt(token, i)) {
      ascii += '.';
      i += 3;
    } else if (isFullWidthDigitAt(token, i, &digit)) {
      ascii += static_cast<char>('0' + digit);
      i += 3;
    } else {
      ascii += static_cast<char>(c);
      ++i;
    }
  }
  return ascii;
}

// `t` must not be empty, because the loop ends only when no doubled copy is found. Searching again
// from the same place reduces longer repeats as well: "aaa" with "a" becomes "aa" and then "a".
void collapseDoubledText(std::string& s, std::string_view t) {
  const std::string doubled = std::string(t) + std::string(t);
  std::size_t p = s.find(doubled);
  while (p != std::string::npos) {
    s.erase(p, t.size());
    p = s.find(doubled, p);
  }
}

bool isLikelyQuantityAfterToken(std::string_view line, std::size_t pos, bool allowPluralUnits) {
  // For "1 1/2 cups" with `pos` 1, the blank leads to 2, the fraction to 6, and "cups" is a listed
  // unit. Clamping `pos` keeps the scan within the line.
  std::size_t p = skipQuantitySeparators(line, skipSpaces(line, std::min(pos, line.size())));
  if (p >= line.size()) return false;
  p = skipFraction(line, p);
  return isLikelyUnitToken(quantityWord(line, p), allowPluralUnits);
}

bool isLikelyDateLikeDecimalLineStart(std::string_view line, const MatchResult& match,
                                      const NumberingOptions* options) {
  if (options == nullptr || !options->rejectDateLikeDecimals) return false;
  if (!match.matched || match.format != LevelNumFmt::kDecimal || match.value < 1) return false;
  // Negative positions are raised to 0 before the cast, which would otherwise turn them into huge
  // offsets.
  const std::size_t marker_start = static_cast<std::size_t>(std::max(match.markerStart, 0));
  if (skipSpaces(line, 0) != marker_start) return false;
  // A bound of zero or less means unset and falls back to 1900 or 2100, each on its own.
  const std::int32_t min_year = options->minYear > 0 ? options->minYear : 1900;
  const std::int32_t max_year = options->maxYear > 0 ? options->maxYear : 2100;
  const std::string_view body = match.bodyText;
  const std::size_t b = skipSpaces(body, 0);
  const std::size_t digits = asciiDigitCount(match.token);
  // A year needs exactly four digits as well as the range, so "02024" does not count.
  const bool year = digits == 4 && isYear(match.value, min_year, max_year);
  // Tested before the year check below so that short years are caught: "24年" is a date, while
  // "3000年" is not under the default bounds.
  if (startsWithUtf8(body, b, "\u5E74")) return year || (digits >= 1 && digits <= 3 && match.value < 1000);
  if (startsWithUtf8(body, b, "\u6708") || startsWithUtf8(body, b, "\u65E5") ||
      startsWithUtf8(body, b, "\u53F7")) {
    // Month, day and day-number characters share one limit: "12月" is a date and "45日" is not.
    return digits >= 1 && digits <= 2 && match.value <= 31;
  }
  if (!year) return false;
  if (yearFollowedByMonth(body, b)) return true;
  // The window is measured in the full line from the marker's end, so separators next to the
  // marker are seen too.
  return dateWindow(line, static_cast<std::size_t>(std::max(match.markerEnd, 0)), min_year, max_year);
}

}  // namespace morvent::utils
