/*
 * Erases numbering candidates whose surroundings speak against a line marker.
 * applyStrictLineStartRules works on one line: it first applies the position, separator and
 * parenthesised-word rules, then tests the survivors with the letter, hex, Chinese and decimal
 * rules. Most rules are predicates that return true to erase, and they share s, the offset of the
 * first non-blank byte. dropIsolatedLetters instead compares the leading candidates of nearby
 * lines, so it needs the candidates of the whole batch. Offsets and distances count bytes, not
 * characters.
 */
#include "analysis/lists/line_start_filters.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "analysis/lists/marker_bytes.h"

namespace morvent::utils {
namespace {

using Offset = std::size_t;

// Blank and tab belong to the set, so "1 Scope" satisfies the separator rule without any
// punctuation.
constexpr std::array<std::string_view, 26> kCommonSeps = {
    ".", "\u3001", ")", "\uFF09", "]", "\u3011", "\uFF3D", "\u3015", ":", "\uFF1A", ".", "\uFF0E", "\u3002",
    ",", "\uFF0C", ";", "\uFF1B", "-", "\u2014", "_", "\u00B7", "\u2022", "*", " ", "\t", ">"};
// Holds no blank: dropIsolatedLetters skips blanks before it looks here, so "A ) x" counts as
// separated and "A word" does not.
constexpr std::array<std::string_view, 11> kLetterSeps = {".", ")", ":", ";", "-", "\u2014",
                                                          "\u3001", "\uFF0C", ",", "\uFF1A", "\u3002"};
constexpr std::array<std::string_view, 9> kCjkSeps = {"\u3001", ".", "\u3002", ":", "\uFF1A",
                                                      ";", "\uFF1B", ")", "\uFF09"};
constexpr std::array<std::string_view, 7> kOpeners = {"(", "[", "{", "\uFF08", "\u3010", "\uFF3B", "\u3014"};
constexpr std::string_view kWideClose = "\uFF09";
constexpr std::string_view kWideOpen = "\uFF08";
// Both reaches are byte distances from the numeral's end, and the blanks before the parenthesis
// use them up.
constexpr std::size_t kCjkCloseReach = 12;
constexpr std::size_t kCjkParenReach = 10;
constexpr std::size_t kMaxFractionDigits = 2;

// Empty text matches nothing.
template <std::size_t N>
bool isOneOf(std::string_view text, const std::array<std::string_view, N>& list) {
  return !text.empty() && std::find(list.begin(), list.end(), text) != list.end();
}

// Gives 0 past the end, so callers can compare with a character such as '(' without a bounds check
// of their own.
unsigned char byteAt(std::string_view line, Offset p) { return p < line.size() ? static_cast<unsigned char>(line[p]) : 0; }
bool spaceAt(std::string_view line, Offset p) { return p < line.size() && isAsciiSpaceByte(byteAt(line, p)); }
bool digitAt(std::string_view line, Offset p) { return p < line.size() && isAsciiDigitByte(byteAt(line, p)); }
bool letterAt(std::string_view line, Offset p) { return p < line.size() && isAsciiLetterByte(byteAt(line, p)); }
// Lead bytes E4 to E9 cover U+4000 to U+9FFF. Kana and marks such as "、" begin with E3 and
// full-width forms with EF, so they do not count.
bool ideographLeadAt(std::string_view line, Offset p) { return byteAt(line, p) >= 0xE4 && byteAt(line, p) <= 0xE9; }

Offset skipAsciiSpaces(std::string_view line, Offset p) {
  while (spaceAt(line, p)) ++p;
  return p;
}

// Tied to the numeric values of LevelNumFmt, so renumbering the enum silently shifts the rule. A
// format not listed is exempt from the separator rule.
bool isSeparatorRuleFormat(LevelNumFmt format) {
  switch (static_cast<int>(format)) {
    case 0: case 1: case 2: case 3: case 4: case 6: case 7: case 8: case 9: case 12: case 13: case 14:
    case 20: case 21: case 22: case 24: case 25: case 26: case 27: case 30: case 34: case 37: case 44:
    case 45: case 47: case 48: case 49: case 50: case 51: case 54: case 56: case 57: return true;
    default: return false;
  }
}

bool isLetterOrRoman(LevelNumFmt format) {
  return format == LevelNumFmt::kUpperRoman || format == LevelNumFmt::kLowerRoman ||
         format == LevelNumFmt::kUpperLetter || format == LevelNumFmt::kLowerLetter;
}

bool isChineseNumeral(LevelNumFmt format) {
  return format == LevelNumFmt::kIdeographTraditional || format == LevelNumFmt::kIdeographLegalTraditional ||
         format == LevelNumFmt::kChineseCounting;
}

bool isDecimal(LevelNumFmt format) {
  return format == LevelNumFmt::kDecimal || format == LevelNumFmt::kDecimalZero ||
         format == LevelNumFmt::kDecimalEnclosedFullstop || format == LevelNumFmt::kDecimalEnclosedParen;
}

// Survivors keep their order. Pointers into the list, such as those from leadCandidate, are
// invalid after an erasure.
template <typename Erase>
void eraseIf(LineCands& candidates, Erase erase) {
  candidates.erase(std::remove_if(candidates.begin(), candidates.end(), erase), candidates.end());
}

// From the text start s, where the first character that is neither a blank nor an opening
// bracket begins; npos when the line ends first.
Offset openersEnd(std::string_view line, Offset s) {
  for (Offset p = s; p < line.size();) {
    const std::string_view c = utf8CharAt(line, p);
    if (!spaceAt(line, p) && !isOneOf(c, kOpeners)) return p;
    p += c.size();
  }
  return std::string_view::npos;
}

// Something other than blanks and opening brackets lies between the text start and the candidate.
bool positionRuleErases(std::string_view line, Offset s, const Candidate& c) {
  // If the line holds nothing but blanks and openers, openersEnd is npos, no start exceeds it and
  // the candidate stays.
  return c.start > openersEnd(line, s);
}

// The separator must touch the candidate, and a candidate that ends the line is erased. Among the
// covered formats "3rd" fails at "r", while "3 r" passes through the blank.
bool separatorRuleErases(std::string_view line, const Candidate& c) {
  if (!isSeparatorRuleFormat(c.format)) return false;
  return c.end >= line.size() || !isOneOf(utf8CharAt(line, c.end), kCommonSeps);
}

// "(word)" at the text start hides letter and Roman candidates inside unless the word is all
// Roman letters or holds anything but letters.
void parenthesisedWordRule(std::string_view line, Offset s, LineCands& candidates) {
  if (byteAt(line, s) != '(') return;
  const Offset close = line.find(')', s + 1);
  if (close == std::string_view::npos) return;
  const std::string_view word = line.substr(s + 1, close - s - 1);
  if (std::any_of(word.begin(), word.end(), [](char b) { return !isAsciiLetterByte(static_cast<unsigned char>(b)); })) {
    return;
  }
  static constexpr std::string_view kRoman = "CDILMVXcdilmvx";
  // "(mix)" may be a Roman number and is left alone; "(see)" goes on to the erasure.
  if (!word.empty() && word.find_first_not_of(kRoman) == std::string_view::npos) return;
  eraseIf(candidates, [&](const Candidate& c) {
    // close + 1 lets the rule reach candidates that include the brackets themselves. Other
    // formats, and candidates further along the line, stay.
    return isLetterOrRoman(c.format) && c.start >= s && c.end <= close + 1;
  });
}

bool letterPositionRuleErases(std::string_view line, Offset s, const Candidate& c) {
  if (!isLetterOrRoman(c.format)) return false;
  // A letter directly before the candidate means it lies inside a word.
  if (c.start > 0 && letterAt(line, c.start - 1)) return true;
  for (Offset p = s; p < c.start;) {
    if (spaceAt(line, p) || byteAt(line, p) == '(' || byteAt(line, p) == '[' || byteAt(line, p) == '{') {
      ++p;
    } else if (startsWithUtf8(line, p, kWideOpen) || startsWithUtf8(line, p, "\u3010")) {
      p += 3;
    } else {
      // The first character that is neither a blank nor one of the openers above decides: a letter
      // or digit erases, anything else erases just one-byte tokens. "〔" is not skipped here, so a
      // candidate "iv" in "〔iv〕" stays and "a" in "〔a〕" goes.
      return letterAt(line, p) || digitAt(line, p) || c.text.size() == 1;
    }
  }
  return false;
}

// A closing parenthesis (blanks aside) within `reach` bytes after `from`; its offset past it.
Offset closingParenAfter(std::string_view line, Offset from, std::size_t reach) {
  // Blanks are the one thing allowed before the parenthesis; any other character ends the search
  // with npos. The result may equal line.size() when the parenthesis closes the line.
  for (Offset p = from; p < line.size() && p < from + reach;) {
    if (spaceAt(line, p)) {
      ++p;
    } else if (byteAt(line, p) == ')') {
      return p + 1;
    } else {
      return startsWithUtf8(line, p, kWideClose) ? p + kWideClose.size() : std::string_view::npos;
    }
  }
  return std::string_view::npos;
}

bool cjkSeparatorFollows(std::string_view line, Offset end) {
  return isOneOf(utf8CharAt(line, skipAsciiSpaces(line, end)), kCjkSeps);
}

// A numeral at the text start is left to chineseNumeralRulesErase. Elsewhere it needs a closed
// parenthesis or a separator: "(三) 总则" stays, "(三 总则" goes.
bool chineseNumeralAwayFromStartErases(std::string_view line, Offset s, const Candidate& c) {
  if (!isChineseNumeral(c.format) || c.start == s) return false;
  // s < c.start comes first because the subtraction is unsigned. An ASCII parenthesis must lie
  // less than 5 bytes before the numeral; the wide one has no such limit.
  const bool opened = (byteAt(line, s) == '(' && s < c.start && c.start - s < 5) || startsWithUtf8(line, s, kWideOpen);
  if (opened && closingParenAfter(line, c.end, kCjkCloseReach) != std::string_view::npos) return false;
  return !cjkSeparatorFollows(line, c.end);
}

// "1.5", "3.14", "12.05.23": a short number after the marker's full stop makes it a fraction or
// a date, unless a date character or a longer run follows.
bool fractionOrDateErases(std::string_view line, const Candidate& c) {
  // For candidate "3" in "3.14", p is 1 and q reaches 4, so digits is 4 - 1 - 1 = 2 and the
  // candidate goes. "1. Scope" has 0 digits after the stop and "1.234" has 3, so neither is erased
  // here.
  Offset p = c.end;
  for (int group = 0; group < 3; ++group) {
    if (byteAt(line, p) != '.' || p + 1 >= line.size()) return false;
    Offset q = p + 1;
    while (digitAt(line, q)) ++q;
    const std::size_t digits = q - p - 1;
    if (group == 0) {
      // Looked at behind the first group only: "1.5月" is kept by this rule, while "12.05.23-" is
      // still erased at its second group.
      for (const std::string_view date : {"\u5E74", "\u6708", "\u65E5", "-", "/"}) {
        if (digits > 0 && startsWithUtf8(line, q, date)) return false;
      }
    }
    if (digits == 0 || digits > kMaxFractionDigits) return false;
    // Ends with the third group or where no further full stop follows; otherwise that stop opens
    // the next group.
    if (group == 2 || q >= line.size() || line[q] != '.') return true;
    p = q;
  }
  return false;
}

bool gluedTextErases(std::string_view line, const Candidate& c) {
  const Offset p = skipAsciiSpaces(line, c.end);
  // A blank after the candidate clears it, so "3D" and "3个" are erased and "3 D" is not.
  if (p != c.end || p >= line.size()) return false;
  return digitAt(line, p) || letterAt(line, p) || ideographLeadAt(line, p);
}

// "10,000" and "3,5": a comma between digits groups or splits one number, no marker's separator.
bool groupedNumberErases(std::string_view line, const Candidate& c) {
  // The digit must touch the comma, so "1, 2" is not affected.
  return byteAt(line, c.end) == ',' && digitAt(line, c.end + 1);
}

// Concerns tokens with a hyphen inside, such as "1-2". They need a closing mark or the line's end
// behind them, blanks skipped: "1-2. Scope" stays and "1-2 Scope" goes.
bool hyphenErases(std::string_view line, const Candidate& c) {
  const Offset p = skipAsciiSpaces(line, c.end);
  if (c.text.find('-') == std::string::npos || c.text.size() < 3 || p >= line.size()) return false;
  const unsigned char b = byteAt(line, p);
  if (b == ' ' || b == ')' || b == '.' || b == ']') return false;
  for (const std::string_view mark : {"\u3001", "\u3002", "\uFF09", "\uFF0C"}) {
    if (startsWithUtf8(line, p, mark)) return false;
  }
  return true;
}

bool decimalRulesErase(std::string_view line, Offset s, const Candidate& c) {
  if (!isDecimal(c.format)) return false;
  if (positionRuleErases(line, s, c)) return true;
  if (c.start > 0 && (digitAt(line, c.start - 1) || letterAt(line, c.start - 1) || byteAt(line, c.start - 1) == '_')) {
    return true;
  }
  return fractionOrDateErases(line, c) || gluedTextErases(line, c) || groupedNumberErases(line, c) ||
         hyphenErases(line, c);
}

bool chineseNumeralRulesErase(std::string_view line, Offset s, const Candidate& c, const NumberingOptions& options) {
  if (!isChineseNumeral(c.format)) return false;
  // The length test holds when the token is exactly one character, so "一个" and "一 个" are erased
  // under this option while a longer numeral such as "十二" is not.
  if (options.rejectCjkNumeralBeforeIdeograph && !c.text.empty() &&
      utf8LengthOf(static_cast<unsigned char>(c.text[0])) == c.text.size() &&
      ideographLeadAt(line, skipAsciiSpaces(line, c.end))) {
    return true;
  }
  // Applies at the text start only; a numeral that ends the line or is followed by a blank passes.
  if (options.requireSeparatorAfterCjkNumeral && c.start == s && c.end < line.size() && !spaceAt(line, c.end) &&
      !isOneOf(utf8CharAt(line, c.end), kCjkSeps)) {
    return true;
  }
  if (options.checkParenthesisedCjkNumerals && (byteAt(line, s) == '(' || startsWithUtf8(line, s, kWideOpen))) {
    // Judges what follows the closing parenthesis: "(三)总则" stays, "(三)*" goes, and "(三)" at the
    // line's end passes because nothing follows.
    const Offset after = closingParenAfter(line, c.end, kCjkParenReach);
    if (after != std::string_view::npos && after < line.size()) {
      const std::string_view next = utf8CharAt(line, after);
      const bool allowed = spaceAt(line, after) || isOneOf(next, kCjkSeps) || ideographLeadAt(line, after) ||
                           digitAt(line, after) || letterAt(line, after);
      if (!allowed) return true;
    }
  }
  return false;
}

// The previous (or next) letter of the alphabet, compared in upper case.
bool isNeighbourLetter(const Candidate& other, const Candidate& c, int step) {
  if (other.format != c.format || other.text.size() != 1) return false;
  const auto upper = [](char b) { return (b >= 'a' && b <= 'z') ? static_cast<char>(b - 'a' + 'A') : b; };
  // No wrap-around: one below 'A' is '@' and one above 'Z' is '[', which no letter equals.
  return upper(other.text[0]) == upper(c.text[0]) + step;
}

}  // namespace

// Drops a leading one-letter candidate that has no separator and no alphabet neighbour nearby.
// With a reach of 1, "A Scope" followed by "B Terms" keeps both letters, while "A dog barked"
// between unrelated lines loses its own. lines and candidates run in parallel, one entry per line.
void dropIsolatedLetters(const std::vector<std::string>& lines, std::vector<LineCands>& candidates,
                         const BatchSettings& settings) {
  const std::size_t reach = static_cast<std::size_t>(settings.ambiguityLimit);
  // Verdicts are collected first and erased afterwards. Erasing at once could change a line's
  // leading candidate while later lines still need it as their neighbour.
  std::vector<std::size_t> marked;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const Candidate* c = leadCandidate(candidates[i]);
    if (c == nullptr || c->text.size() != 1 ||
        (c->format != LevelNumFmt::kUpperLetter && c->format != LevelNumFmt::kLowerLetter)) {
      continue;
    }
    if (isOneOf(utf8CharAt(lines[i], skipAsciiSpaces(lines[i], c->end)), kLetterSeps)) continue;
    bool neighbour = false;
    for (std::size_t step = 1; step <= reach && !neighbour; ++step) {
      // step <= i keeps the unsigned index from wrapping before the first line.
      const Candidate* before = step <= i ? leadCandidate(candidates[i - step]) : nullptr;
      const Candidate* after = i + step < candidates.size() ? leadCandidate(candidates[i + step]) : nullptr;
      neighbour = (before != nullptr && isNeighbourLetter(*before, *c, -1)) ||
                  (after != nullptr && isNeighbourLetter(*after, *c, 1));
    }
    if (!neighbour) marked.push_back(i);
  }
  for (const std::size_t i : marked) {
    LineCands& line = candidates[i];
    // The lead is looked up again and turned into an index, so leadCandidate must point into this
    // list. Other candidates of the line stay.
    line.erase(line.begin() + (leadCandidate(line) - line.data()));
  }
}

// The furthest offset at which a candidate still passes the position rule: 3 for "  (1) a". It is
// npos when the line has nothing but blanks and openers.
std::size_t lastStrictMarkerStart(std::string_view line) { return openersEnd(line, skipAsciiSpaces(line, 0)); }

void applyStrictLineStartRules(const std::string& line, LineCands& candidates, const NumberingOptions& options) {
  if (candidates.empty()) return;
  const Offset s = skipAsciiSpaces(line, 0);
  eraseIf(candidates, [&](const Candidate& c) { return positionRuleErases(line, s, c); });
  applySeparatorRule(line, candidates);
  parenthesisedWordRule(line, s, candidates);
  if (candidates.empty()) return;
  eraseIf(candidates, [&](const Candidate& c) {
    // Unlike the other formats, a hex candidate may not stand behind an opening bracket: it must
    // begin at the text start.
    return letterPositionRuleErases(line, s, c) || (c.format == LevelNumFmt::kHex && c.start > s) ||
           chineseNumeralAwayFromStartErases(line, s, c) || decimalRulesErase(line, s, c) ||
           chineseNumeralRulesErase(line, s, c, options);
  });
}

// Judges each candidate by itself, so applying it again after applyStrictLineStartRules changes
// nothing.
void applySeparatorRule(const std::string& line, LineCands& candidates) {
  eraseIf(candidates, [&](const Candidate& c) { return separatorRuleErases(line, c); });
}

}  // namespace morvent::utils
