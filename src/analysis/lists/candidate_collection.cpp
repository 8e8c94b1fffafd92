/*
 * Gathers marker candidates for one line from several collectors, then prunes them. The order
 * matters: candidates starting too late are dropped first, then values are filled in, and
 * rejection comes last because the Roman limit reads those values. The list size on entry marks
 * where the new candidates begin, and the pruning and value steps work from there on, which leaves
 * the caller's earlier entries alone. Positions are byte offsets into the line.
 */
#include "analysis/lists/candidate_collection.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "analysis/lists/dotted_checks.h"
#include "analysis/lists/line_start_markers.h"
#include "analysis/lists/marker_bytes.h"
#include "analysis/lists/multibyte_tokens.h"
#include "analysis/lists/pattern_table.h"
#include "analysis/lists/token_values.h"

namespace morvent::utils {
namespace {

// An enclosed-paren token counts as suffixed only if it holds neither the ASCII nor the full-width
// closing parenthesis, so "(3)" gives false.
bool isSuffixed(LevelNumFmt format, const std::string& token) {
  if (format == LevelNumFmt::kDecimalEnclosedFullstop) return true;
  return format == LevelNumFmt::kDecimalEnclosedParen && token.find(')') == std::string::npos &&
         token.find("\uFF09") == std::string::npos;
}

// Longer lines hold no marker worth reading as one token; the pattern rows skip them.
constexpr std::size_t kMaxPatternLineBytes = 4096;

void collectPatternMatches(std::string_view line, const NumberingOptions* options, std::size_t last_start,
                           std::vector<Candidate>& candidates) {
  // A line of exactly 4096 bytes is still scanned, and the other collectors run on longer ones
  // too.
  if (line.size() > kMaxPatternLineBytes) return;
  for (const PatternSpec& row : buildPatterns(options)) {
    if (!isFormatEnabled(options, row.format)) continue;
    forEachMatch(row, line, [&](std::size_t start, std::size_t length) {
      std::string token(line.substr(start, length));
      // A row without a validator accepts every match of its pattern.
      if (row.validator && !row.validator(token)) return;
      // Has to be worked out before the push, which moves the token away.
      const bool suffixed = isSuffixed(row.format, token);
      candidates.push_back({row.format, start, start + length, row.priority, std::move(token), suffixed, -1});
    }, last_start);
  }
}

bool isWordIn(std::string_view word, const std::array<std::string_view, 20>& words) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

// "1F" gives 31. Empty text, or a character that is no hex digit, gives 0, which no positive limit
// rejects.
std::uint64_t hexValue(std::string_view text) {
  constexpr std::uint64_t kHexReadLimit = std::uint64_t{1} << 48;
  std::uint64_t value = 0;
  for (const char c : text) {
    const int digit = isAsciiDigitByte(static_cast<unsigned char>(c)) ? c - '0'
                      : (c >= 'a' && c <= 'f')                       ? c - 'a' + 10
                      : (c >= 'A' && c <= 'F')                       ? c - 'A' + 10
                                                                     : -1;
    if (digit < 0) return 0;
    value = value * 16 + static_cast<std::uint64_t>(digit);
    // Stopping at 2^48 keeps the next multiplication by 16 well inside 64 bits, and the large
    // partial value is still enough to exceed a smaller limit.
    if (value >= kHexReadLimit) break;
  }
  return value;
}

// Looks at the bytes before the candidate, not at its own text. `prefixes` is a set of characters:
// "#" enables the hash form, and any one of "0", "x" or "X" enables both "0x" and "0X". The start
// checks keep the look-back inside the line.
bool hasHexPrefix(std::string_view line, const Candidate& c, const std::string& prefixes) {
  if (prefixes.find('#') != std::string::npos && c.start > 0 && line[c.start - 1] == '#') return true;
  const bool zero_x = prefixes.find_first_of("0xX") != std::string::npos;
  return zero_x && c.start >= 2 && line[c.start - 2] == '0' &&
         (line[c.start - 1] == 'x' || line[c.start - 1] == 'X');
}

bool isAlphabetFormat(LevelNumFmt format) {
  switch (format) {
    case LevelNumFmt::kGanada:
    case LevelNumFmt::kChosung:
    case LevelNumFmt::kRussianLower:
    case LevelNumFmt::kRussianUpper:
    case LevelNumFmt::kHebrew1:
    case LevelNumFmt::kHebrew2:
    case LevelNumFmt::kArabicAlpha:
    case LevelNumFmt::kArabicAbjad:
    case LevelNumFmt::kHindiNumbers:
    case LevelNumFmt::kThaiLetters:
    case LevelNumFmt::kThaiNumbers: return true;
    default: return false;
  }
}

// Hex candidates are settled wholly in the first branch. A limit of zero or less switches that
// limit off. With a maximum of 255, "1F4" is 500 and is rejected.
bool isOutOfRangeCandidate(std::string_view line, const Candidate& c,
                           const NumberingOptions& options) {
  if (c.format == LevelNumFmt::kHex) {
    if (!options.allowHex) return true;
    if (options.requireHexPrefix && !hasHexPrefix(line, c, options.hexPrefixChars)) return true;
    return options.maxHexValue > 0 && !c.text.empty() &&
           hexValue(c.text) > static_cast<std::uint64_t>(options.maxHexValue);
  }
  // Parses the text anew instead of using c.value, because the value is filled in only for format
  // codes 1 to 4.
  return isAlphabetFormat(c.format) && options.maxAlphabetValue > 0 &&
         parseTokenValue(c.format, c.text) > options.maxAlphabetValue;
}

bool isRoman(LevelNumFmt format) {
  return format == LevelNumFmt::kUpperRoman || format == LevelNumFmt::kLowerRoman;
}

void removeRejected(std::string_view line, const NumberingOptions* options,
                    std::vector<Candidate>& candidates, std::size_t first) {
  const std::size_t p0 = skipSpaces(line, 0);
  // The general plural test is dropped in batch mode. Unit words from the table are tested in
  // either mode.
  const bool plural_rule = options == nullptr || !options->batchMode;
  const auto rejected = [&](const Candidate& c) {
    if (!isFormatEnabled(options, c.format)) return true;
    // Only a decimal that opens the line can be taken for a quantity: "2 cups" loses its 2. A
    // token that splits into dotted segments is spared the general plural test, though a listed
    // unit still rejects it.
    if (c.format == LevelNumFmt::kDecimal && c.start == p0 &&
        isLikelyQuantityAfterToken(line, c.end,
                                   plural_rule && parseDottedNumberingSegments(c.text).empty())) {
      return true;
    }
    // Without options, the format and quantity tests above still apply but there are no value
    // limits.
    if (options == nullptr) return false;
    if (isRoman(c.format) && options->maxRomanValue > 0 && c.value > options->maxRomanValue) return true;
    return isOutOfRangeCandidate(line, c, *options);
  };
  candidates.erase(std::remove_if(candidates.begin() + static_cast<std::ptrdiff_t>(first),
                                  candidates.end(), rejected),
                   candidates.end());
}

}  // namespace

// Reads whole runs of ASCII letters, so "someone" yields nothing while "twenty-one" yields
// "twenty" and "one" as two candidates.
void collectEnglishWordTokens(std::string_view line, std::vector<Candidate>& candidates, std::size_t last_start) {
  static constexpr std::array<std::string_view, 20> kCardinal = {
      "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten",
      "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen",
      "eighteen", "nineteen", "twenty"};
  static constexpr std::array<std::string_view, 20> kOrdinal = {
      "first", "second", "third", "fourth", "fifth", "sixth", "seventh", "eighth", "ninth",
      "tenth", "eleventh", "twelfth", "thirteenth", "fourteenth", "fifteenth", "sixteenth",
      "seventeenth", "eighteenth", "nineteenth", "twentieth"};
  for (std::size_t i = 0; i < line.size();) {
    if (!isAsciiLetterByte(static_cast<unsigned char>(line[i]))) {
      ++i;
      continue;
    }
    // Runs are met in rising order, so once one starts too late the rest do too.
    if (i > last_start) break;
    std::size_t e = i;
    while (e < line.size() && isAsciiLetterByte(static_cast<unsigned char>(line[e]))) ++e;
    const std::string_view word = line.substr(i, e - i);
    const bool capital = word[0] >= 'A' && word[0] <= 'Z';
    // The word holds ASCII letters only, and capitals sort below 'a', so this one comparison finds
    // them. It also makes lowering just the first letter enough for the lookup.
    const bool rest_lower = std::all_of(word.begin() + 1, word.end(), [](char c) { return c >= 'a'; });
    std::string lower(word);
    lower[0] = static_cast<char>(capital ? lower[0] - 'A' + 'a' : lower[0]);
    const bool cardinal = isWordIn(lower, kCardinal);
    if (rest_lower && (cardinal || isWordIn(lower, kOrdinal))) {
      const LevelNumFmt small = cardinal ? LevelNumFmt::kCardinalText : LevelNumFmt::kOrdinalText;
      // A capital takes precedence over the kind of word: "Second" becomes kChicago with priority
      // 62, "second" kOrdinalText with 61.
      candidates.push_back({capital ? LevelNumFmt::kChicago : small, i, e, capital ? 62 : 61,
                            std::string(word), false, -1});
    }
    i = e;
  }
}

void collectBracketedDecimalAtLineStart(std::string_view line, std::vector<Candidate>& candidates) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kBrackets = {
      {{"[", "]"}, {"\u3010", "\u3011"}, {"\uFF3B", "\uFF3D"}, {"\u3014", "\u3015"}}};
  const std::size_t p = skipSpaces(line, 0);
  const auto bracket = std::find_if(kBrackets.begin(), kBrackets.end(), [&](const auto& b) {
    // Brackets longer than one byte also need the line to reach past their third byte.
    return startsWithUtf8(line, p, b.first) && (b.first.size() == 1 || p + 2 < line.size());
  });
  if (p >= line.size() || bracket == kBrackets.end()) return;
  // The candidate covers the inside without the brackets. For "[ 12 ]" it runs from 2 to 5, so its
  // text is "12 " with the trailing blank kept.
  const std::size_t s = skipSpaces(line, p + bracket->first.size());
  std::size_t e = s;
  bool digit = false;
  while (e < line.size()) {
    const auto c = static_cast<unsigned char>(line[e]);
    if (isAsciiDigitByte(c) || isAsciiSpaceByte(c)) {
      digit = digit || isAsciiDigitByte(c);
      ++e;
    } else if (isIdeographicSpaceAt(line, e)) {
      e += 3;
    } else {
      break;
    }
  }
  // At least one digit is required, which rules out "[ ]". The closing bracket must belong to the
  // same pair and follow the digits and blanks directly, so "[1a]" fails.
  if (!digit || !startsWithUtf8(line, e, bracket->second)) return;
  candidates.push_back({LevelNumFmt::kDecimalEnclosedParen, s, e, 83,
                        std::string(line.substr(s, e - s)), false, -1});
}

void collectAllCandidatesRaw(std::string_view line, const NumberingOptions* options,
                             std::vector<Candidate>& candidates, std::size_t last_start) {
  const std::size_t first = candidates.size();
  collectPatternMatches(line, options, last_start, candidates);
  collectMultibyteTokens(line, candidates, options, last_start);
  collectEnglishWordTokens(line, candidates, last_start);
  collectDottedDecimalAtLineStart(line, candidates, options);
  collectBracketedDecimalAtLineStart(line, candidates);
  // The dotted and bracketed collectors are not given `last_start`, so the limit is applied here
  // to everything newly added.
  candidates.erase(std::remove_if(candidates.begin() + static_cast<std::ptrdiff_t>(first), candidates.end(),
                                  [last_start](const Candidate& c) { return c.start > last_start; }),
                   candidates.end());
  for (std::size_t i = first; i < candidates.size(); ++i) {
    Candidate& c = candidates[i];
    const auto code = static_cast<int>(c.format);
    // Candidates of other formats keep the value their collector gave them.
    if (code >= 1 && code <= 4) c.value = parseTokenValue(c.format, c.text);
  }
  removeRejected(line, options, candidates, first);
}

}  // namespace morvent::utils
