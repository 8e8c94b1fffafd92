/*
 * Tests whether the numbers at the starts of lines support one another as a list, and repairs
 * matches that a year in the body got in the way of. Most functions take the detector's matches
 * and the lines or texts as parallel sequences, where index i means the same line in both.
 * Evidence comes from comparing a match's value, format and level text with those of nearby
 * matches, and marker offsets are bytes into the line's text. The functions share no state, but
 * the year rescue writes into the matches, so checks run after it see the repaired values.
 */
#include "analysis/lists/sequence_evidence.h"

#include <algorithm>
#include <cstdint>

#include "analysis/lists/line_start_markers.h"
#include "analysis/lists/marker_removal.h"
#include "analysis/lists/numbering_options.h"

namespace morvent::core {
namespace {

using nimbel::common::LevelNumFmt;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;
using utils::MatchResult;

constexpr int kYearNeighbourReach = 8;
constexpr int kMinLineNumberRows = 8;

bool is_digit(char c) { return c >= '0' && c <= '9'; }
// Control characters count as blank along with the space. The cast keeps UTF-8 bytes, which are
// negative where char is signed, from counting too.
bool is_blank_byte(char c) { return static_cast<unsigned char>(c) <= 0x20; }

bool is_decimal_like(LevelNumFmt f) {
  return f == LevelNumFmt::kDecimal || f == LevelNumFmt::kDecimalFullWidth || f == LevelNumFmt::kDecimalZero ||
         f == LevelNumFmt::kDecimalEnclosedFullstop || f == LevelNumFmt::kDecimalEnclosedParen;
}

bool qualifying_neighbour(const MatchResult& m) { return m.matched && is_decimal_like(m.format) && m.value > 0; }

// Length of the UTF-8 sequence at `p` and its code point; 0 when it is not a sequence.
std::size_t decode(const std::string& text, std::size_t p, std::uint32_t& cp) {
  const auto lead = static_cast<unsigned char>(text[p]);
  std::size_t n = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
  // A sequence cut off by the end of the text is refused here, so the loop below stays inside the
  // string.
  if (n == 0 || p + n > text.size()) return 0;
  // The lead byte gives its payload bits and each following byte adds six. For E3 80 80 the value
  // goes from 3 to 0xC0 to 0x3000, the ideographic space.
  cp = n == 1 ? lead : n == 2 ? (lead & 0x1F) : n == 3 ? (lead & 0x0F) : (lead & 0x07);
  for (std::size_t i = 1; i < n; ++i) {
    const auto b = static_cast<unsigned char>(text[p + i]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  return n;
}

bool is_junk(std::uint32_t cp) { return cp == 0x3000 || cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp <= 0x9F); }

// The year-rescued match of line text t, or unmatched.
MatchResult year_rescue(const std::string& t) {
  std::size_t p = 0;
  while (p < t.size() && is_blank_byte(t[p])) ++p;
  if (p >= t.size() || !is_digit(t[p])) return {};
  std::size_t q = p;
  // The number is clamped at 2^40, which keeps a long digit run from overflowing yet stays above
  // INT32_MAX, so such a run is still refused below.
  long long n = 0;
  while (q < t.size() && is_digit(t[q])) n = std::min(n * 10 + (t[q++] - '0'), 1LL << 40);
  if (q >= t.size() || n <= 0 || n > INT32_MAX || t[q] != '.' || q + 1 >= t.size()) return {};
  std::size_t y = q + 1;
  while (y < t.size() && is_blank_byte(t[y])) ++y;
  if (y + 4 > t.size() || !std::all_of(t.begin() + static_cast<std::ptrdiff_t>(y),
                                       t.begin() + static_cast<std::ptrdiff_t>(y + 4), is_digit)) {
    return {};
  }
  const int year = std::stoi(t.substr(y, 4));
  if (year < 1900 || year > 2100) return {};
  // A fifth digit means the four were part of a longer number, and a slash means a date or path,
  // so neither counts as a year.
  if (y + 4 < t.size() && (is_digit(t[y + 4]) || t[y + 4] == '/' || t[y + 4] == '\\')) return {};
  // For "3. 2021 plan", p is 0, q is 1 and y is 3. The token is "3", the level text "%1.", the
  // body " 2021 plan" with its blank kept, and the offsets are 0, 1 and 2, with markerEnd at the
  // dot.
  MatchResult m;
  m.matched = true;
  m.format = LevelNumFmt::kDecimal;
  m.token = t.substr(p, q - p);
  m.levelText = t.substr(0, p) + "%1.";
  m.value = static_cast<std::int32_t>(n);
  m.bodyText = t.substr(q + 1);
  m.markerStart = static_cast<std::int32_t>(p);
  m.markerEnd = static_cast<std::int32_t>(q);
  m.bodyStart = static_cast<std::int32_t>(q + 1);
  return m;
}

// Support from one side is enough. The nearest qualifying match within eight lines before is tried
// first, and if it is not n - 1 the nearest one after must be n + 1. For n = 3, an earlier 7 does
// not rule out a later 4.
bool year_evidence(const std::vector<MatchResult>& matches, std::size_t count, std::size_t j, int n) {
  for (int i = static_cast<int>(j) - 1; i >= 0 && i >= static_cast<int>(j) - kYearNeighbourReach; --i) {
    const MatchResult& m = matches[static_cast<std::size_t>(i)];
    if (qualifying_neighbour(m)) {
      if (m.value + 1 == n) return true;
      break;
    }
  }
  for (std::size_t i = j + 1; i < count && i <= j + kYearNeighbourReach; ++i) {
    if (qualifying_neighbour(matches[i])) return matches[i].value == n + 1;
  }
  return false;
}

bool confirms_line_number(const MatchResult& m, const MatchResult& bare) {
  return m.format == LevelNumFmt::kDecimal && !m.token.empty() &&
         std::all_of(m.token.begin(), m.token.end(), is_digit) && m.value == bare.value && !m.bodyText.empty();
}

// Byte length the span's characters take as UTF-8, used when the span has no text of its own so
// that offsets still line up with the marker's. Code points above 0x10FFFF add nothing.
std::size_t utf8_length_of_chars(const TextSpan& span) {
  std::size_t length = 0;
  for (const auto& c : span.chars) {
    if (c.code_point <= 0x10FFFF) length += utils::unicode_to_utf8(c.code_point).size();
  }
  return length;
}

bool superscript_marker(const TextLine& line, const MatchResult& m) {
  std::size_t t = 0;
  const auto start = static_cast<std::size_t>(m.markerStart);
  const auto end = static_cast<std::size_t>(m.markerEnd);
  for (const TextSpan& span : line.spans) {
    const std::size_t length = span.text.empty() ? utf8_length_of_chars(span) : span.text.size();
    // One span has to cover the marker completely. A marker split over two spans gives false even
    // if both are superscript.
    if (t <= start && t + length >= end) return span.style.superscript;
    t += length;
  }
  return false;
}

bool sequence_neighbour(const MatchResult& m, const OrderedStyleSignature& s) {
  if (!m.matched || m.format == LevelNumFmt::kBullet || m.format == LevelNumFmt::kNone || m.value <= 0) return false;
  const OrderedStyleSignature other = MakeOrderedStyleSignature(m);
  return other.valid && other.format == s.format && other.pattern == s.pattern;
}

bool is_white(const std::string& t, std::size_t p, std::size_t& n) {
  if (p < t.size() && (t[p] == ' ' || (t[p] >= 9 && t[p] <= 13))) {
    n = 1;
    return true;
  }
  // compare throws when p is past the end of the string, so callers must keep p at or below its
  // size.
  if (t.compare(p, 3, "\xE3\x80\x80") == 0) {
    n = 3;
    return true;
  }
  return false;
}

// An ASCII or full-width digit at p: its value and length.
bool digit_at(const std::string& t, std::size_t p, int& digit, std::size_t& n) {
  if (p < t.size() && is_digit(t[p])) {
    digit = t[p] - '0';
    n = 1;
    return true;
  }
  // Full-width digits are EF BC 90 to EF BC 99, so the last byte minus 0x90 is the digit: EF BC 95
  // gives 5.
  if (p + 2 < t.size() && static_cast<unsigned char>(t[p]) == 0xEF && static_cast<unsigned char>(t[p + 1]) == 0xBC) {
    const auto b = static_cast<unsigned char>(t[p + 2]);
    if (b >= 0x90 && b <= 0x99) {
      digit = b - 0x90;
      n = 3;
      return true;
    }
  }
  return false;
}

bool separator_at(const std::string& t, std::size_t p, std::size_t& n) {
  if (p < t.size() && t[p] == '.') {
    n = 1;
    return true;
  }
  if (t.compare(p, 3, "\xEF\xBC\x8E") == 0) {
    n = 3;
    return true;
  }
  return false;
}

}  // namespace

void SanitizeLeadingListJunkForDetect(std::string& text) {
  std::size_t p = 0;
  while (p < text.size()) {
    // Tabs are stepped over before the junk test, which would otherwise turn them into spaces.
    if (text[p] == ' ' || text[p] == '\t') {
      ++p;
      continue;
    }
    std::uint32_t cp = 0;
    const std::size_t n = decode(text, p, cp);
    if (n == 0 || !is_junk(cp)) return;
    // Each byte gets its own space, so later offsets do not move: after one ideographic space, a
    // marker at byte 3 is still at byte 3.
    std::fill(text.begin() + static_cast<std::ptrdiff_t>(p), text.begin() + static_cast<std::ptrdiff_t>(p + n), ' ');
    p += n;
  }
}

void RescueAdjacentYearDecimalMatches(const std::vector<std::string>& texts, std::vector<MatchResult>& matches) {
  const std::size_t count = std::min(texts.size(), matches.size());
  for (std::size_t j = 0; j < count; ++j) {
    MatchResult rescued = year_rescue(texts[j]);
    // Catches a slash set off by blanks, as in "3. 2021 / 5", which year_rescue lets through.
    if (!rescued.matched || BodyStartsWithDigitPath(rescued.bodyText)) continue;
    const MatchResult& current = matches[j];
    if (current.matched && current.markerStart == rescued.markerStart && current.value == rescued.value) continue;
    // The rescued match is stored at once and can support later lines: after "1.", a rescued "2.
    // 2020 a" lets "3. 2021 b" be rescued too.
    if (year_evidence(matches, count, j, rescued.value)) matches[j] = std::move(rescued);
  }
}

bool IsLikelyBareDecimalLineNumberColumn(const std::vector<MatchResult>& matches, const std::vector<TextLine>& lines) {
  if (matches.size() < static_cast<std::size_t>(kMinLineNumberRows) || matches.size() != lines.size()) return false;
  utils::NumberingOptions options = utils::MakeListNumberingOptions();
  options.useSeparators = true;
  options.batchMode = false;
  options.singleLineContentFilter = false;
  options.requireBody = true;
  std::size_t confirmed = 0;
  int previous = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const MatchResult bare = utils::detectBareDecimalNumberingAtLineStart(lines[i].get_text(), &options);
    // The first row may hold any positive number; each later row must be exactly one more than the
    // row before it.
    if (!bare.matched || bare.value <= 0 || bare.bodyText.empty() || (i > 0 && bare.value != previous + 1)) {
      return false;
    }
    previous = bare.value;
    // A row the detector did not match is tolerated but not counted, while a match that disagrees
    // with the bare number rejects the whole column.
    if (!matches[i].matched) continue;
    if (!confirms_line_number(matches[i], bare)) return false;
    ++confirmed;
  }
  // At least three quarters of the rows must be confirmed, in integers to avoid rounding: of 8
  // rows, 6 pass (24 >= 24) and 5 fail (20 < 24).
  return 4 * confirmed >= 3 * lines.size();
}

bool HasSuperscriptReferenceNumbering(const std::vector<TextLine>& lines, const std::vector<MatchResult>& matches) {
  const std::size_t count = std::min(lines.size(), matches.size());
  for (std::size_t i = 0; i < count; ++i) {
    const MatchResult& m = matches[i];
    if (!m.matched || m.format == LevelNumFmt::kBullet || m.bodyText.empty()) continue;
    // Negative offsets must be dropped here because superscript_marker casts them to an unsigned
    // type.
    if (m.markerStart < 0 || m.markerStart >= m.markerEnd) continue;
    if (superscript_marker(lines[i], m)) return true;
  }
  return false;
}

bool HasConservativeDecimalSequenceEvidence(const std::vector<MatchResult>& matches,
                                            const std::vector<std::string>& texts, std::size_t k) {
  if (k >= matches.size() || k >= texts.size()) return false;
  const MatchResult& m = matches[k];
  if (!m.matched || !is_decimal_like(m.format) || m.value <= 0 || BodyStartsWithDigitPath(m.bodyText)) return false;
  const OrderedStyleSignature s = MakeOrderedStyleSignature(m);
  if (!s.valid) return false;
  const std::size_t count = std::min(matches.size(), texts.size());
  // The nearest earlier neighbour of the same style settles the answer, even against the line:
  // "5." after "3." is refused though "6." follows. Later lines are tried only when no earlier one
  // shares the style.
  for (std::size_t i = k; i-- > 0;) {
    if (sequence_neighbour(matches[i], s)) return matches[i].value + 1 == m.value;
  }
  for (std::size_t i = k + 1; i < count; ++i) {
    if (sequence_neighbour(matches[i], s)) return m.value + 1 == matches[i].value;
  }
  return false;
}

OrderedStyleSignature MakeOrderedStyleSignature(const MatchResult& m) {
  if (!m.matched || m.format == LevelNumFmt::kBullet) return {};
  const std::string& t = m.levelText;
  std::string pattern;
  for (std::size_t p = 0; p < t.size();) {
    // Level numbers are erased so that "%1." and "%2." share the pattern "%N.", while "%1.%2"
    // becomes "%N.%N" and stays distinct. A "%" without a digit after it is copied unchanged.
    if (t[p] == '%' && p + 1 < t.size() && is_digit(t[p + 1])) {
      pattern += "%N";
      ++p;
      while (p < t.size() && is_digit(t[p])) ++p;
    } else {
      pattern += t[p++];
    }
  }
  return {m.format, t.empty() ? std::string("%1") : std::move(pattern), true};
}

// An invalid signature equals nothing, not even another invalid one.
bool IsSameOrderedStyle(const OrderedStyleSignature& a, const OrderedStyleSignature& b) {
  return a.valid && b.valid && a.format == b.format && a.pattern == b.pattern;
}

std::vector<int> ParseDottedSegments(const std::string& t) {
  std::size_t p = 0;
  std::size_t n = 0;
  while (p < t.size() && is_white(t, p, n)) p += n;
  std::vector<int> parts;
  long long number = 0;
  bool has_digit = false;
  bool separated = false;
  while (p < t.size()) {
    int digit = 0;
    if (digit_at(t, p, digit, n)) {
      // Clamping at INT32_MAX keeps long digit runs from overflowing and lets the later cast to
      // int hold.
      number = std::min(number * 10 + digit, static_cast<long long>(INT32_MAX));
      has_digit = true;
      p += n;
    } else if (is_white(t, p, n)) {
      p += n;
    } else if (separator_at(t, p, n)) {
      // A separator needs digits before it, so ".5" and "1..2" give an empty result.
      if (!has_digit) return {};
      parts.push_back(static_cast<int>(number));
      number = 0;
      has_digit = false;
      separated = true;
      p += n;
      while (p < t.size() && is_white(t, p, n)) p += n;
    } else {
      // Any other character ends the reading but keeps the parts so far: "2.3 plan" gives 2 and 3.
      break;
    }
  }
  // A number ending in a separator has no open part left, so "2.3." gives 2 and 3, while "2." has
  // one part and is refused below.
  if (has_digit) parts.push_back(static_cast<int>(number));
  if (!separated || parts.size() < 2 || parts.size() > 6) return {};
  return parts;
}

bool BodyStartsWithDigitPath(const std::string& body) {
  std::size_t p = 0;
  while (p < body.size() && is_blank_byte(body[p])) ++p;
  const std::size_t digits = p;
  while (p < body.size() && is_digit(body[p])) ++p;
  if (p == digits) return false;
  while (p < body.size() && is_blank_byte(body[p])) ++p;
  return p < body.size() && (body[p] == '/' || body[p] == '\\');
}

char FirstNonSpaceByte(const std::string& text) {
  for (const char c : text) {
    if (!is_blank_byte(c)) return c;
  }
  return 0;
}

bool HasVisibleText(const TextLine& line) {
  for (const TextSpan& span : line.spans) {
    for (const auto& c : span.chars) {
      if (c.code_point == 9 || c.code_point == 32 || c.code_point == 0x3000) continue;
      // The first character that is not a tab, space or ideographic space decides alone, so a
      // leading U+0000 gives false even when text follows it.
      return c.code_point != 0;
    }
  }
  return false;
}

}  // namespace morvent::core
