/*
 * Builds the finished match record for one chosen candidate: the numbering value, the level text
 * with "%1" in place of the token, and the body with its offset. finalizeMatch trims and clamps
 * the candidate, fills the common fields, then hands the record by value to one of two finishers.
 * finishMarkerMode runs when options ask for separators and deals with brackets, bullets and
 * dotted levels; finishLineMode covers the rest, null options included. Both read the separators
 * behind the token and may drop the match by returning a default-constructed MatchResult. Offsets
 * are byte positions in the UTF-8 line throughout.
 */
#include "analysis/lists/finalize_match.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "analysis/lists/counter_tables.h"
#include "analysis/lists/dotted_checks.h"
#include "analysis/lists/line_start_markers.h"
#include "analysis/lists/marker_bytes.h"
#include "analysis/lists/token_values.h"

namespace morvent::utils {
namespace {

constexpr std::string_view kLineModeSeparators =
    ".)\uFF09\u3011\u3011\u3015\u3001:\uFF1A\uFF0E-\u2014\u3002,:\uFF0C;\uFF1B\uFF3D";
// Differs from the line mode set by the ASCII "]", which line mode therefore leaves in the body
// unless the options supply it.
constexpr std::string_view kMarkerModeSeparators =
    ".)\uFF09\u3011\u3011\u3015\u3001:\uFF1A\uFF0E-\u2014\u3002,:\uFF0C;\uFF1B]\uFF3D";

// An empty text means no bracket was found, and offset then has no meaning. The text is a view
// into the line or into a constant table, so it must not outlive the line.
struct Bracket {
  std::string_view text;
  std::size_t offset = 0;
};

// An empty custom set counts as not given. The result can be a view into options, so use it while
// options is alive.
std::string_view separatorText(const NumberingOptions* options, std::string_view built_in) {
  if (options != nullptr && !options->separators.empty()) return options->separators;
  return built_in;
}

// Empty text counts as blank too, so a marker with nothing behind it fails requireBody.
bool blankOnly(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return isAsciiSpaceByte(static_cast<unsigned char>(c)); });
}

// Traced on "  1. Intro" with the token at 2 to 3: the loop passes "." and the blank, p stops at 5
// and mark_end at 4. The level text becomes "  %1." and the body "Intro".
MatchResult finishLineMode(const std::string& line, MatchResult result, std::size_t start,
                           std::size_t end, const NumberingOptions* options) {
  const std::string_view separators = separatorText(options, kLineModeSeparators);
  const std::size_t token_end = std::min(end, line.size());
  std::size_t p = token_end;
  // mark_end trails p: it moves past marks but not past blanks, so trailing blanks stay out of the
  // level text while a blank before a mark stays in, as in "1 ) x", which gives "%1 )".
  std::size_t mark_end = p;
  while (p < line.size() && (isAsciiSpaceByte(static_cast<unsigned char>(line[p])) ||
                             separators.find(line[p]) != std::string_view::npos)) {
    if (!isAsciiSpaceByte(static_cast<unsigned char>(line[p]))) mark_end = p + 1;
    ++p;
  }
  // The marker's own marks only: the body stays out of the level text.
  result.levelText = line.substr(0, start) + "%1" + line.substr(token_end, mark_end - token_end);
  result.bodyText = line.substr(p);
  result.bodyStart = static_cast<std::int32_t>(p);
  if (options != nullptr && options->requireBody && blankOnly(result.bodyText)) return {};
  if (isLikelyDateLikeDecimalLineStart(line, result, options)) return {};
  return result;
}

// The separator characters after the token, and the offset behind them.
std::string takeSeparatorRun(const std::string& line, std::size_t end,
                             const CharTable& set, std::size_t& p) {
  std::string run;
  // p is set even when no separator follows, so the caller can take it as the body offset in
  // either case.
  p = std::min(end, line.size());
  while (p < line.size()) {
    // Compares whole characters, so a three-byte mark such as "、" is taken or refused as a unit
    // and p never stops inside it.
    const std::string_view c = utf8CharAt(line, p);
    const bool space = c.size() == 1 && isAsciiSpaceByte(static_cast<unsigned char>(c[0]));
    if (!space && !tableHas(set, c)) break;
    run += c;
    p += c.size();
  }
  return run;
}

// Shapes the run for the level text alone; the body offset was fixed by takeSeparatorRun and does
// not change. Without collapsing, the run is kept whole or loses its trailing blanks. With
// collapsing, repeats go and at most one blank survives.
std::string cleanSeparatorRun(const std::string& run, const CharTable& set,
                              const NumberingOptions& options) {
  if (!options.collapseSeparators) {
    if (options.keepSpaceInSeparators) return run;
    // Blanks before or between marks stay, so " ) " becomes " )". The cast to unsigned matters:
    // with a signed char, the bytes of a wide mark would be negative and be trimmed as well.
    std::string trimmed = run;
    while (!trimmed.empty() && static_cast<unsigned char>(trimmed.back()) <= 0x20) trimmed.pop_back();
    return trimmed;
  }
  std::string cleaned;
  bool space_added = false;
  // A blank does not reset last, so ". . " shrinks to "." or, with blanks kept, to ". ". A
  // different mark does reset it: ".)." stays as it is.
  std::string_view last;
  for (const std::string_view c : splitUtf8Chars(run)) {
    if (c.size() == 1 && isAsciiSpaceByte(static_cast<unsigned char>(c[0]))) {
      if (options.keepSpaceInSeparators && !space_added) {
        cleaned += ' ';
        space_added = true;
      }
    } else if (tableHas(set, c) && c != last) {
      cleaned += c;
      last = c;
    }
  }
  return cleaned;
}

// end is the token's end and p the offset behind the raw separator run. Demanding that p lie
// exactly one hyphen further on means no blank or second mark was read: "A-frame" is a word, while
// "A- frame" and "A - frame" are not. The three dashes take 3 bytes each; U+2011 and U+2013 are in
// neither built-in set, so they count just with custom separators.
bool isHyphenatedWord(const std::string& line, std::size_t end, std::size_t p) {
  const bool hyphen = (end < line.size() && line[end] == '-' && p == end + 1) ||
                      ((startsWithUtf8(line, end, "\u2011") || startsWithUtf8(line, end, "\u2013") ||
                        startsWithUtf8(line, end, "\u2014")) &&
                       p == end + 3);
  return hyphen && p < line.size() && isAsciiLetterByte(static_cast<unsigned char>(line[p]));
}

// Each entry here and in kWideClosing is 3 bytes long in UTF-8. The callers step back by 3 to find
// a bracket, so an entry of another length would break them.
constexpr std::array<std::string_view, 4> kWideOpening = {"\uFF08", "\u3010", "\uFF3B", "\u3014"};
constexpr std::array<std::string_view, 4> kWideClosing = {"\uFF09", "\u3011", "\uFF3D", "\u3015"};

std::string_view wideBracketAt(std::string_view line, std::size_t pos,
                               const std::array<std::string_view, 4>& brackets) {
  for (const std::string_view b : brackets) {
    if (startsWithUtf8(line, pos, b) && pos + 2 < line.size()) return b;
  }
  return {};
}

// Looks in two places: at the token's first character, for tokens that include their bracket, and
// before the token with blanks skipped. The outer bracket wins, so "( 3)" with the token at 2
// yields "(" at offset 0.
Bracket openingBracket(std::string_view line, std::size_t start) {
  Bracket opening;
  if (start < line.size() && (line[start] == '[' || line[start] == '(')) {
    opening = {line.substr(start, 1), start};
  } else if (start < line.size()) {
    opening = {wideBracketAt(line, start, kWideOpening), start};
  }
  if (start == 0) return opening;
  std::size_t q = start;
  while (q > 0 && isAsciiSpaceByte(static_cast<unsigned char>(line[q - 1]))) --q;
  if (q == 0) return opening;
  const char c = line[q - 1];
  if (c == '[' || c == '(') return {line.substr(q - 1, 1), q - 1};
  // q is unsigned, so without this test q - 3 would wrap near the line start.
  if (q >= 3) {
    const std::string_view b = wideBracketAt(line, q - 3, kWideOpening);
    if (!b.empty()) return {b, q - 3};
  }
  return opening;
}

// Mirrors openingBracket: the token's own last character is the fallback, and a bracket behind the
// token, blanks skipped, takes precedence.
std::string_view closingBracket(std::string_view line, std::size_t end) {
  std::string_view closing;
  if (end != 0 && end <= line.size()) {
    if (end > 2) closing = wideBracketAt(line, end - 3, kWideClosing);
    if (closing.empty() && (line[end - 1] == ']' || line[end - 1] == ')')) {
      closing = line.substr(end - 1, 1);
    }
  }
  std::size_t q = std::min(end, line.size());
  while (q < line.size() && isAsciiSpaceByte(static_cast<unsigned char>(line[q]))) ++q;
  if (q < line.size() && (line[q] == ']' || line[q] == ')')) return line.substr(q, 1);
  const std::string_view after = wideBracketAt(line, q, kWideClosing);
  return after.empty() ? closing : after;
}

std::string_view partnerOf(std::string_view opening) {
  static constexpr std::array<std::string_view, 6> kOpen = {"(", "[", "\uFF08", "\u3010",
                                                             "\uFF3B", "\u3014"};
  // Paired with kOpen by index, so both tables must keep the same order and length.
  static constexpr std::array<std::string_view, 6> kClose = {")", "]", "\uFF09", "\u3011",
                                                              "\uFF3D", "\u3015"};
  for (std::size_t i = 0; i < kOpen.size(); ++i) {
    if (kOpen[i] == opening) return kClose[i];
  }
  return {};
}

// Needs markerStart and markerEnd filled in, which finalizeMatch does first. For "(3) Text" with
// the token "3", the closing bracket is found both by closingBracket and in the run, giving
// "(%1))"; collapsing the doubles restores "(%1)".
std::string bracketedLevelText(const std::string& line, const MatchResult& result,
                               const std::string& run) {
  const auto start = static_cast<std::size_t>(result.markerStart);
  const auto end = static_cast<std::size_t>(result.markerEnd);
  Bracket opening = openingBracket(line, start);
  std::string_view closing = closingBracket(line, end);
  if (result.format == LevelNumFmt::kDecimalEnclosedParen) {
    // This format may lack a side: "(3" gains its partner and becomes "(%1)", while "3)" stays
    // "%1)". Other formats need both brackets or get neither; a closing mark among the separators
    // still arrives through the run.
    if (!opening.text.empty() && closing.empty()) closing = partnerOf(opening.text);
  } else if (opening.text.empty() || closing.empty()) {
    opening = {};
    closing = {};
  }
  // Cutting the prefix at the bracket's offset drops the blanks between bracket and token and
  // avoids writing the bracket twice.
  const std::size_t prefix_end = opening.text.empty() ? start : opening.offset;
  std::string level = line.substr(0, std::min(prefix_end, line.size()));
  level += opening.text;
  level += "%1";
  level += closing;
  level += run;
  static constexpr std::array<std::string_view, 12> kCollapsed = {
      "(", "\uFF08", ")", "\uFF09", "[", "]", "\u3010", "\u3011", "\uFF3B", "\uFF3D", "\u3014", "\u3015"};
  for (const std::string_view t : kCollapsed) collapseDoubledText(level, t);
  return level;
}

bool takesBrackets(LevelNumFmt format) {
  return format == LevelNumFmt::kDecimalEnclosedParen ||
         format == LevelNumFmt::kIdeographTraditional ||
         format == LevelNumFmt::kIdeographLegalTraditional || format == LevelNumFmt::kChineseCounting;
}

bool isWordLikeFormat(LevelNumFmt format) {
  // Relies on the numeric values of LevelNumFmt: renumbering the enum changes which lines
  // finishMarkerMode refuses as hyphenated words.
  const auto code = static_cast<int>(format);
  return (code >= 1 && code <= 7) || format == LevelNumFmt::kChicago;
}

// Three parts give "%1.%2.%3" followed by the run; zero or one part gives plain "%1".
std::string dottedLevelText(const std::string& line, std::size_t start, std::size_t parts,
                            const std::string& run) {
  std::string level = line.substr(0, start) + "%1";
  for (std::size_t i = 2; i <= parts; ++i) level += ".%" + std::to_string(i);
  return level + run;
}

MatchResult finishMarkerMode(const std::string& line, MatchResult result, std::size_t start,
                             std::size_t end, const NumberingOptions& options) {
  const CharTable set =
      splitUtf8Chars(separatorText(&options, kMarkerModeSeparators));
  std::size_t p = end;
  // takeSeparatorRun moves p behind the raw run, so p may be read only after this statement. The
  // body starts there even when cleaning shortens the run.
  const std::string run = cleanSeparatorRun(takeSeparatorRun(line, end, set, p), set, options);
  const bool opens_line = start == skipSpaces(line, 0);
  const bool bullet = result.format == LevelNumFmt::kBullet;
  result.bodyText = line.substr(p);
  result.bodyStart = static_cast<std::int32_t>(p);
  if (bullet) {
    // A bullet has no number to substitute, so its own characters stand in the level text, without
    // the indentation before them.
    result.levelText = line.substr(std::min(start, line.size()), end - start) + run;
  } else {
    std::vector<int> parts;
    if (opens_line && isWordLikeFormat(result.format) && isHyphenatedWord(line, end, p)) return {};
    if (opens_line && parseDottedDecimalSegments(result.token, parts)) {
      result.levelText = dottedLevelText(line, start, parts.size(), run);
      return result;
    }
    result.levelText = takesBrackets(result.format)
                           ? bracketedLevelText(line, result, run)
                           : line.substr(0, start) + "%1" + run;
  }
  if (options.requireBody && blankOnly(result.bodyText)) return {};
  if (isLikelyDateLikeDecimalLineStart(line, result, &options)) return {};
  return result;
}

std::size_t leadingDigits(std::string_view token) {
  std::size_t n = 0;
  while (n < token.size() && isAsciiDigitByte(static_cast<unsigned char>(token[n]))) ++n;
  return n;
}

}  // namespace

// Takes the candidate by value because its text is trimmed here and then moved into the result.
MatchResult finalizeMatch(const std::string& line, Candidate candidate,
                          const NumberingOptions* options) {
  // The full stop comes off the token to be read again as the marker's separator.
  if (candidate.suffixed && candidate.format == LevelNumFmt::kDecimalEnclosedFullstop) {
    // "12." with end 3 becomes "12" with end 2, so the finishers meet the full stop at end and put
    // it in the level text once.
    const std::size_t n = leadingDigits(candidate.text);
    candidate.text.resize(n);
    candidate.end = candidate.start + n;
  }
  const std::size_t start = std::min<std::size_t>(candidate.start, line.size());
  // Clamping gives start <= end <= line.size(), which the substr calls and the unsigned end -
  // start in the finishers depend on. start is limited first because std::clamp needs its lower
  // bound not above the upper.
  const std::size_t end = std::clamp<std::size_t>(candidate.end, start, line.size());
  MatchResult result;
  result.matched = true;
  result.format = candidate.format;
  // Must precede the move in the next statement, which empties the candidate's text.
  result.value = parseTokenValue(candidate.format, candidate.text);
  result.token = std::move(candidate.text);
  result.markerStart = static_cast<std::int32_t>(start);
  result.markerEnd = static_cast<std::int32_t>(end);
  if (options != nullptr && options->useSeparators) {
    return finishMarkerMode(line, std::move(result), start, end, *options);
  }
  return finishLineMode(line, std::move(result), start, end, options);
}

}  // namespace morvent::utils
