/*
 * Collects list numbering written in multibyte or bracketed forms as raw candidates, in separate
 * scans over the same line. An all-ASCII line takes a short path with bracketed numbers and
 * bullets; other lines pass through the scans one after another. The scans append independently,
 * so one place can yield several overlapping candidates with different formats, and the output is
 * not in line order. The numbering scans here give a candidate a priority fixed by its family and
 * leave its value at -1.
 */
#include "analysis/lists/multibyte_tokens.h"

#include <algorithm>
#include <string>

#include "analysis/lists/bullet_tokens.h"
#include "analysis/lists/counter_tables.h"
#include "analysis/lists/marker_bytes.h"

namespace morvent::utils {
namespace {

// The counter tables hold multibyte characters only, so a single byte is in none of them.
bool counterTableHas(const CharTable& table, std::string_view c) { return c.size() > 1 && tableHas(table, c); }

// An empty c, as utf8CharAt gives at the end of the line, is in neither table, because
// counterTableHas wants more than one byte; the run loop in addChineseNumeralRuns stops on that.
bool isCjkNumeralChar(std::string_view c) {
  return counterTableHas(chineseDigits(), c) || counterTableHas(chineseUnits(), c);
}

bool isFinancialNumeralChar(std::string_view c) { return counterTableHas(financialNumerals(), c); }

void add(std::vector<Candidate>& out, LevelNumFmt format, std::size_t start, std::size_t end,
         std::int32_t priority, std::string_view line) {
  out.push_back({format, start, end, priority, std::string(line.substr(start, end - start)), false, -1});
}

// Each scan below stops once its candidates would start past `last`.
void addOccurrences(std::string_view line, std::size_t last, const CharTable& table, LevelNumFmt format,
                    std::int32_t priority, std::vector<Candidate>& out) {
  // The search goes entry by entry, so hits are grouped by table entry and not by position, and
  // each search resumes behind the previous hit.
  for (const std::string_view entry : table) {
    for (std::size_t p = line.find(entry); p != std::string_view::npos && p <= last;
         p = line.find(entry, p + entry.size())) {
      add(out, format, p, p + entry.size(), priority, line);
    }
  }
}

// A character of width bytes at p whose leading bytes equal lead and whose last byte lies in
// [low, high], wholly inside the line.
bool rangeCharAt(std::string_view line, std::size_t p, std::string_view lead, unsigned char low,
                 unsigned char high) {
  const std::size_t width = lead.size() + 1;
  if (p + width > line.size() || line.compare(p, lead.size(), lead) != 0) return false;
  const auto last = static_cast<unsigned char>(line[p + lead.size()]);
  return last >= low && last <= high;
}

// Byte-wise scan for maximal runs of one character range; each run is a candidate.
void addRuns(std::string_view line, std::size_t last, std::string_view lead, unsigned char low, unsigned char high,
             LevelNumFmt format, std::int32_t priority, std::vector<Candidate>& out) {
  const std::size_t width = lead.size() + 1;
  // last limits where a run starts, not where it ends.
  for (std::size_t i = 0; i < line.size() && i <= last;) {
    if (!rangeCharAt(line, i, lead, low, high)) {
      // Stepping one byte is enough: the lead sequences begin with a UTF-8 lead byte, which never
      // occurs inside a well-formed character.
      ++i;
      continue;
    }
    std::size_t e = i + width;
    while (rangeCharAt(line, e, lead, low, high)) e += width;
    add(out, format, i, e, priority, line);
    i = e;
  }
}

// Content of a bracketed number from j: digits, blanks and Chinese numerals.
struct BracketContent {
  std::size_t end = 0;
  bool digit = false;
  bool chinese = false;
  bool financial = false;
};

BracketContent readBracketContent(std::string_view line, std::size_t j) {
  BracketContent content;
  while (j < line.size()) {
    const auto c = static_cast<unsigned char>(line[j]);
    // Blanks here include the other ASCII control characters, not just the white-space bytes.
    if (c <= 0x20) {
      ++j;
    } else if (isIdeographicSpaceAt(line, j)) {
      j += 3;
    } else if (isFullWidthDigitAt(line, j) || isAsciiDigitByte(c)) {
      j += isAsciiDigitByte(c) ? 1 : 3;
      content.digit = true;
    } else if (j + 3 <= line.size() && isCjkNumeralChar(line.substr(j, 3))) {
      content.chinese = true;
      // One financial numeral marks the whole content; a later ordinary one does not undo it.
      content.financial = content.financial || isFinancialNumeralChar(line.substr(j, 3));
      j += 3;
    } else {
      break;
    }
  }
  content.end = j;
  return content;
}

// A Chinese numeral outweighs digits in the same brackets, and a financial one outweighs ordinary
// ones.
LevelNumFmt bracketFormat(const BracketContent& content) {
  if (!content.chinese) return LevelNumFmt::kDecimalEnclosedParen;
  return content.financial ? LevelNumFmt::kIdeographLegalTraditional : LevelNumFmt::kChineseCounting;
}

void addBracketedNumbers(std::string_view line, std::size_t last, std::string_view opening,
                         std::vector<Candidate>& out) {
  constexpr std::int32_t kPriority = 82;
  for (std::size_t i = 0; i < line.size() && i <= last;) {
    if (!startsWithUtf8(line, i, opening)) {
      ++i;
      continue;
    }
    const std::size_t start = i + opening.size();
    const BracketContent content = readBracketContent(line, start);
    const std::size_t e = content.end;
    // Either closing form is accepted whichever bracket opened the number; the value is its byte
    // length, or 0 for none.
    const std::size_t closing = hasBytesAt(line, e, 0xEF, 0xBC, 0x89) ? 3
                                : (e < line.size() && line[e] == ')') ? 1
                                                                      : 0;
    if (closing == 0 || !content.digit) {
      // After a failure the scan moves on by one byte, so in "((3)" the second bracket is still
      // tried.
      ++i;
      continue;
    }
    // The span leaves out both brackets: "(12)" gives start 1 and end 3.
    add(out, bracketFormat(content), start, e, kPriority, line);
    i = e + closing;
  }
}

void addFullStopDigits(std::string_view line, std::size_t last, std::vector<Candidate>& out) {
  constexpr std::int32_t kPriority = 62;
  for (std::size_t i = 0; i < line.size() && i <= last;) {
    if (!isAsciiDigitByte(static_cast<unsigned char>(line[i]))) {
      ++i;
      continue;
    }
    std::size_t k = i;
    while (k < line.size() && isAsciiDigitByte(static_cast<unsigned char>(line[k]))) ++k;
    // For "12．" with i at 0, k is 2 and the candidate ends at 5; its text is "12" and suffixed is
    // true. Digits followed by anything else are passed over.
    if (isFullWidthDotAt(line, k)) {
      out.push_back({LevelNumFmt::kDecimalEnclosedFullstop, i, k + 3, kPriority,
                     std::string(line.substr(i, k - i)), true, -1});
    }
    i = k;
  }
}

// One scan over both cases; a character of the other case ends a run.
void addRomanCharacters(std::string_view line, std::size_t last, std::vector<Candidate>& out) {
  constexpr std::int32_t kPriority = 71;
  for (std::size_t i = 0; i < line.size() && i <= last;) {
    const bool upper = rangeCharAt(line, i, "\xE2\x85", 0xA0, 0xAB);
    // The capitals U+2160 to U+216B and the small forms U+2170 to U+217B end in A0 to AB and B0 to
    // BB, hence low + 11 as the upper bound.
    const unsigned char low = upper ? 0xA0 : 0xB0;
    if (!upper && !rangeCharAt(line, i, "\xE2\x85", 0xB0, 0xBB)) {
      ++i;
      continue;
    }
    std::size_t e = i + 3;
    while (rangeCharAt(line, e, "\xE2\x85", low, low + 11)) e += 3;
    add(out, upper ? LevelNumFmt::kUpperRoman : LevelNumFmt::kLowerRoman, i, e, kPriority, line);
    i = e;
  }
}

void addChineseNumeralRuns(std::string_view line, std::size_t last, std::vector<Candidate>& out) {
  constexpr std::int32_t kPriority = 56;
  for (std::size_t i = 0; i < line.size() && i <= last;) {
    std::string_view c = utf8CharAt(line, i);
    if (!isCjkNumeralChar(c)) {
      i += c.size();
      continue;
    }
    std::size_t e = i;
    bool financial = false;
    // The run grows character by character and becomes one candidate; a single financial numeral
    // in it changes the format of the whole run.
    while (isCjkNumeralChar(c)) {
      financial = financial || isFinancialNumeralChar(c);
      e += c.size();
      c = utf8CharAt(line, e);
    }
    add(out, financial ? LevelNumFmt::kIdeographLegalTraditional : LevelNumFmt::kChineseCounting,
        i, e, kPriority, line);
    i = e;
  }
}

// Character-wise scan: each character of table yields a candidate of every listed format.
void addLetters(std::string_view line, std::size_t last, const CharTable& table,
                std::initializer_list<std::pair<LevelNumFmt, std::int32_t>> formats,
                std::vector<Candidate>& out) {
  // utf8CharAt returns at least one byte while i is inside the line, so the step cannot stall.
  for (std::size_t i = 0; i < line.size() && i <= last;) {
    const std::string_view c = utf8CharAt(line, i);
    if (counterTableHas(table, c)) {
      for (const auto& [format, priority] : formats) add(out, format, i, i + c.size(), priority, line);
    }
    i += c.size();
  }
}

void addAlphabetLetters(std::string_view line, std::size_t last, std::vector<Candidate>& out) {
  // These are the Arabic-Indic digits U+0660 to U+0669, and a run of them is one candidate.
  if (line.size() >= 2) addRuns(line, last, "\xD9", 0xA0, 0xA9, LevelNumFmt::kArabicAlpha, 81, out);
  // Each letter yields two candidates over the same bytes; under candidateOrder the abjad reading
  // at 66 comes before the alphabet one at 65.
  addLetters(line, last, arabicAlphaOrder(), {{LevelNumFmt::kArabicAbjad, 66}, {LevelNumFmt::kArabicAlpha, 65}}, out);
  // Devanagari digits U+0966 to U+096F, then Thai digits U+0E50 to U+0E59; a run is one candidate.
  addRuns(line, last, "\xE0\xA5", 0xA6, 0xAF, LevelNumFmt::kHindiNumbers, 58, out);
  addRuns(line, last, "\xE0\xB9", 0x90, 0x99, LevelNumFmt::kThaiNumbers, 58, out);
  for (std::size_t i = 0; i < line.size() && i <= last; ++i) {
    // Thai letters U+0E01 to U+0E2E count singly: five in a row yield five candidates.
    if (rangeCharAt(line, i, "\xE0\xB8", 0x81, 0xAE)) {
      add(out, LevelNumFmt::kThaiLetters, i, i + 3, 54, line);
      // Together with the loop's own ++i this steps over the three bytes.
      i += 2;
    }
  }
  for (std::size_t i = 0; i < line.size() && i <= last;) {
    const std::string_view c = utf8CharAt(line, i);
    // The two tables are tested independently, so a character in both would yield both formats.
    if (c.size() == 3 && tableHas(ganadaSyllables(), c)) add(out, LevelNumFmt::kGanada, i, i + 3, 53, line);
    if (c.size() == 3 && tableHas(chosungJamo(), c)) add(out, LevelNumFmt::kChosung, i, i + 3, 52, line);
    i += c.size();
  }
  addLetters(line, last, hebrewLetters(), {{LevelNumFmt::kHebrew1, 51}, {LevelNumFmt::kHebrew2, 50}}, out);
  for (std::size_t i = 0; i < line.size() && i <= last;) {
    const std::string_view c = utf8CharAt(line, i);
    if (counterTableHas(russianLower(), c)) {
      add(out, LevelNumFmt::kRussianLower, i, i + c.size(), 49, line);
    } else if (counterTableHas(russianUpper(), c)) {
      add(out, LevelNumFmt::kRussianUpper, i, i + c.size(), 49, line);
    }
    i += c.size();
  }
}

bool isAsciiOnly(std::string_view line) {
  return std::none_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) > 0x7F; });
}

}  // namespace

void collectMultibyteTokens(std::string_view line, std::vector<Candidate>& candidates,
                            const NumberingOptions* options, std::size_t last_start) {
  if (isAsciiOnly(line)) {
    // Every other family needs a byte above 0x7F (each table entry has one).
    addBracketedNumbers(line, last_start, "(", candidates);
    // Bullet collection takes no last_start, so its candidates may start beyond it.
    collectBulletTokens(line, candidates, options);
    return;
  }
  addOccurrences(line, last_start, circledNumbers(), LevelNumFmt::kDecimalEnclosedCircle, 58, candidates);
  addRuns(line, last_start, "\xEF\xBC", 0x90, 0x99, LevelNumFmt::kDecimalFullWidth, 57, candidates);
  addOccurrences(line, last_start, parenthesisedIdeographs(), LevelNumFmt::kDecimalEnclosedCircleChinese, 58,
                 candidates);
  addRomanCharacters(line, last_start, candidates);
  addBracketedNumbers(line, last_start, "\uFF08", candidates);
  addBracketedNumbers(line, last_start, "(", candidates);
  addFullStopDigits(line, last_start, candidates);
  collectBulletTokens(line, candidates, options);
  addChineseNumeralRuns(line, last_start, candidates);
  addAlphabetLetters(line, last_start, candidates);
}

}  // namespace morvent::utils
