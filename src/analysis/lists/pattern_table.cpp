#include "analysis/lists/pattern_table.h"

#include <algorithm>
#include <string_view>

#include "analysis/text/roman_numerals.h"

// Each row is a plain scan with the matches of its expression:
//   decimalZero "0[0-9]+", decimal "[0-9]+", Roman "[MDCLXVI]+" and "[mdclxvi]+", letters
//   "[A-Z]" and "[a-z]", numberInDash "-[0-9]+-", parenthesised
//   "\(\s*[0-9]+(?:\s+[0-9]+)*\s*\)" and "[0-9]+(?:\s+[0-9]+)*\s*\)", full stop "[0-9]+\.",
//   hex "[0-9A-Fa-f]{2,}".
// No row reads an ordinal ("19th", "2nd"): a number with a suffix is a word of the text.
namespace morvent::utils {
namespace {

constexpr std::size_t npos = std::string_view::npos;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isUpperRomanLetter(char c) { return std::string_view("MDCLXVI").find(c) != npos; }
bool isLowerRomanLetter(char c) { return std::string_view("mdclxvi").find(c) != npos; }
bool isUpperLetter(char c) { return c >= 'A' && c <= 'Z'; }
bool isLowerLetter(char c) { return c >= 'a' && c <= 'z'; }
bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// The expressions' "\s": the six ASCII blanks.
bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigitOrBlank(char c) { return isDigit(c) || isBlank(c); }

using ByteTest = bool (*)(char);

std::size_t runEnd(std::string_view line, std::size_t p, ByteTest test) {
  while (p < line.size() && test(line[p])) ++p;
  return p;
}

std::size_t nextByte(std::string_view line, std::size_t p, ByteTest test) {
  while (p < line.size() && !test(line[p])) ++p;
  return p;
}

// Longest runs of one byte class, of at least min_length bytes.
template <ByteTest test, std::size_t min_length>
PatternMatch scanRuns(std::string_view line, std::size_t from) {
  for (std::size_t start = nextByte(line, from, test); start < line.size();) {
    const std::size_t end = runEnd(line, start, test);
    if (end - start >= min_length) return {start, end - start};
    start = nextByte(line, end, test);
  }
  return {};
}

// Single bytes of one class.
template <ByteTest test>
PatternMatch scanBytes(std::string_view line, std::size_t from) {
  const std::size_t start = nextByte(line, from, test);
  return start < line.size() ? PatternMatch{start, 1} : PatternMatch{};
}

// A digit run whose end satisfies `closes`, which returns the bytes it takes after the run
// (0 for none); a failed run is no start for any of its digits.
template <std::size_t (*closes)(std::string_view line, std::size_t end)>
PatternMatch scanClosedDigitRuns(std::string_view line, std::size_t from) {
  for (std::size_t start = nextByte(line, from, isDigit); start < line.size();) {
    const std::size_t end = runEnd(line, start, isDigit);
    if (const std::size_t taken = closes(line, end); taken > 0) return {start, end + taken - start};
    start = nextByte(line, end, isDigit);
  }
  return {};
}

std::size_t fullStop(std::string_view line, std::size_t end) {
  return end < line.size() && line[end] == '.' ? 1 : 0;
}

// "0[0-9]+": from the first "0" of a digit run that another digit follows to the run's end.
PatternMatch scanDecimalZero(std::string_view line, std::size_t from) {
  for (std::size_t start = nextByte(line, from, isDigit); start < line.size();) {
    const std::size_t end = runEnd(line, start, isDigit);
    const std::size_t zero = line.substr(start, end - start).find('0');
    if (zero != npos && start + zero + 1 < end) return {start + zero, end - start - zero};
    start = nextByte(line, end, isDigit);
  }
  return {};
}

PatternMatch scanNumberInDash(std::string_view line, std::size_t from) {
  for (std::size_t dash = line.find('-', from); dash != npos; dash = line.find('-', dash + 1)) {
    const std::size_t end = runEnd(line, dash + 1, isDigit);
    if (end > dash + 1 && end < line.size() && line[end] == '-') return {dash, end + 1 - dash};
  }
  return {};
}

// "(" then blanks and digits, one digit at least, then ")".
PatternMatch scanEnclosedParen(std::string_view line, std::size_t from) {
  for (std::size_t open = line.find('(', from); open != npos; open = line.find('(', open + 1)) {
    const std::size_t end = runEnd(line, open + 1, isDigitOrBlank);
    const bool digit = std::any_of(line.begin() + static_cast<std::ptrdiff_t>(open + 1),
                                   line.begin() + static_cast<std::ptrdiff_t>(end), isDigit);
    if (digit && end < line.size() && line[end] == ')') return {open, end + 1 - open};
  }
  return {};
}

// A digit, then blanks and digits, then ")"; the blanks and digits of a failed stretch start
// no match either.
PatternMatch scanEnclosedParenEnd(std::string_view line, std::size_t from) {
  for (std::size_t start = nextByte(line, from, isDigit); start < line.size();) {
    const std::size_t end = runEnd(line, start, isDigitOrBlank);
    if (end < line.size() && line[end] == ')') return {start, end + 1 - start};
    start = nextByte(line, end, isDigit);
  }
  return {};
}

bool isHexToken(const std::string& token) {
  const auto is_letter_digit = [](char c) {
    return (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
  };
  return !token.empty() && std::any_of(token.begin(), token.end(), is_letter_digit);
}

}  // namespace

std::vector<PatternSpec> buildPatterns(const NumberingOptions* options) {
  std::vector<PatternSpec> rows;
  rows.reserve(16);
  const auto upper_roman = [](const std::string& token) { return isValidUpperRoman(token); };
  const auto lower_roman = [](const std::string& token) { return isValidLowerRoman(token); };
  rows.push_back({LevelNumFmt::kDecimalZero, scanDecimalZero, true, 90, {}});
  rows.push_back({LevelNumFmt::kDecimal, scanRuns<isDigit, 1>, true, 80, {}});
  rows.push_back({LevelNumFmt::kUpperRoman, scanRuns<isUpperRomanLetter, 1>, false, 70, upper_roman});
  rows.push_back({LevelNumFmt::kLowerRoman, scanRuns<isLowerRomanLetter, 1>, false, 69, lower_roman});
  rows.push_back({LevelNumFmt::kUpperLetter, scanBytes<isUpperLetter>, false, 60, {}});
  rows.push_back({LevelNumFmt::kLowerLetter, scanBytes<isLowerLetter>, false, 59, {}});
  rows.push_back({LevelNumFmt::kNumberInDash, scanNumberInDash, true, 64, {}});
  rows.push_back({LevelNumFmt::kDecimalEnclosedParen, scanEnclosedParen, true, 82, {}});
  rows.push_back({LevelNumFmt::kDecimalEnclosedParen, scanEnclosedParenEnd, true, 81, {}});
  rows.push_back({LevelNumFmt::kDecimalEnclosedFullstop, scanClosedDigitRuns<fullStop>, true, 62, {}});
  if (options != nullptr && options->allowHex) {
    rows.push_back({LevelNumFmt::kHex, scanRuns<isHexDigit, 2>, false, 55, isHexToken});
  }
  return rows;
}

}  // namespace morvent::utils
