// The content filter of a one-line block: an item that reads like a value, a path, code or a
// caption rather than prose loses its marker.
#include <algorithm>
#include <array>
#include <string_view>

#include "analysis/lists/batch_review.h"
#include "analysis/lists/marker_bytes.h"

namespace morvent::utils {
namespace {

// The cast to unsigned char keeps bytes of 0x80 and above from reaching the byte test as negative
// numbers.
bool isDigit(char c) { return isAsciiDigitByte(static_cast<unsigned char>(c)); }
bool allDigits(std::string_view t) { return !t.empty() && std::all_of(t.begin(), t.end(), isDigit); }
bool contains(std::string_view t, std::string_view part) { return t.find(part) != std::string_view::npos; }
bool startsWith(std::string_view t, std::string_view prefix) { return t.substr(0, prefix.size()) == prefix; }

// The clamp keeps substr from throwing should skipSpaces return a position past the end.
std::string_view trimLeadingSpaces(std::string_view text) { return text.substr(std::min(skipSpaces(text, 0), text.size())); }

// The text up to its first tab, line feed, carriage return or space.
std::string_view firstWord(std::string_view t) { return t.substr(0, std::min(t.find_first_of("\t\n\r "), t.size())); }

// True for a line such as "[12] Smith": ASCII digits inside one pair of the table, then something
// other than spaces. "[12]" alone and "[a] x" are false, and so is a half-width opener with a
// full-width closer.
bool startsWithBracketedReference(std::string_view line) {
  static constexpr std::array<std::array<std::string_view, 2>, 6> kPairs = {{{"[", "]"},
                                                                              {"\u3010", "\u3011"},
                                                                              {"\uFF3B", "\uFF3D"},
                                                                              {"\u3014", "\u3015"},
                                                                              {"(", ")"},
                                                                              {"\uFF08", "\uFF09"}}};
  const std::string_view t = trimLeadingSpaces(line);
  for (const auto& [open, close] : kPairs) {
    if (!startsWith(t, open)) continue;
    std::size_t p = open.size();
    while (p < t.size() && isDigit(t[p])) ++p;
    if (p == open.size() || !startsWith(t.substr(p), close)) continue;
    return skipSpaces(t, p + close.size()) < t.size();
  }
  return false;
}

// A body that opens with an ASCII letter or a section sign counts as prose. The Chinese heading
// test is looser: 第 and one of 章, 节, 条 or 款 may stand anywhere in the body, as in "第3章".
bool bodyStartsWithWordOrHeading(const MatchResult& record) {
  const std::string_view t = trimLeadingSpaces(record.bodyText);
  if (t.empty()) return false;
  if (isAsciiLetterByte(static_cast<unsigned char>(t[0])) || startsWith(t, "\u00A7")) return true;
  return contains(t, "\u7B2C") &&
         (contains(t, "\u7AE0") || contains(t, "\u8282") || contains(t, "\u6761") || contains(t, "\u6B3E"));
}

bool isDigitTriple(std::string_view w, char separator) {
  const std::size_t first = w.find(separator);
  if (first == std::string_view::npos) return false;
  const std::size_t second = w.find(separator, first + 1);
  if (second == std::string_view::npos) return false;
  return allDigits(w.substr(0, first)) && allDigits(w.substr(first + 1, second - first - 1)) &&
         allDigits(w.substr(second + 1));
}

// Judges "12:30" and "12:30:45" by shape alone, so "99:99" passes too. An empty part fails in
// allDigits, which makes "12:" false.
bool isTime(std::string_view w) {
  const std::size_t first = w.find(':');
  if (first == std::string_view::npos || !allDigits(w.substr(0, first))) return false;
  const std::string_view rest = w.substr(first + 1);
  const std::size_t second = rest.find(':');
  if (second == std::string_view::npos) return allDigits(rest);
  return allDigits(rest.substr(0, second)) && allDigits(rest.substr(second + 1));
}

bool isExponentNumber(std::string_view w) {
  const std::size_t p = w.find_first_of("eE");
  // Something must stand on both sides of the e, which also makes the read of exponent[0] below
  // valid. "1.5e-3" splits into "1.5" and "-3"; without its sign the exponent must still hold
  // digits, so "1e-" fails.
  if (p == std::string_view::npos || p < 1 || p + 1 >= w.size()) return false;
  const std::string_view mantissa = w.substr(0, p);
  if (!std::all_of(mantissa.begin(), mantissa.end(), [](char c) { return isDigit(c) || c == '.'; })) return false;
  std::string_view exponent = w.substr(p + 1);
  if (exponent[0] == '+' || exponent[0] == '-') exponent.remove_prefix(1);
  return allDigits(exponent);
}

bool isGroupedNumber(std::string_view w) {
  const std::size_t comma = w.find(',');
  if (comma == std::string_view::npos || comma < 1 || comma > 3 || !allDigits(w.substr(0, comma))) return false;
  // Steps from comma to comma: in "1,234,567" p is 1, then 5, then 9, the end. The length test is
  // needed because substr would clip the last group and let "1,23" through.
  for (std::size_t p = comma; p < w.size(); p += 4) {
    if (w[p] != ',' || p + 4 > w.size() || !allDigits(w.substr(p + 1, 3))) return false;
  }
  return true;
}

// An empty body counts as a value, so a marker with nothing after it is dropped. Apart from the
// leading signs, the first word decides: "2024 budget" is a value because "2024" is.
bool looksLikeNumericValue(std::string_view text) {
  const std::string_view t = trimLeadingSpaces(text);
  if (t.empty()) return true;
  for (const std::string_view sign : {"$", "\\", "\u00A5", "\u20AC", "\u00A3"}) {
    if (startsWith(t, sign)) return true;
  }
  const std::string_view w = firstWord(t);
  if (w.empty() || allDigits(w)) return true;
  if (w.back() == '%' && std::any_of(w.begin(), w.end(), isDigit)) return true;
  return isTime(w) || isDigitTriple(w, '-') || isDigitTriple(w, '/') || isDigitTriple(w, '.') ||
         isExponentNumber(w) || isGroupedNumber(w);
}

// Expects text without leading spaces; otherwise firstWord is empty and only the "://" test can
// succeed.
bool looksLikeLinkOrPath(std::string_view text) {
  if (contains(text, "://")) return true;
  const std::string_view w = firstWord(text);
  return contains(w, "@") || startsWith(w, "/") || contains(w, "\\");
}

bool looksLikeCode(std::string_view text) {
  const std::string_view t = trimLeadingSpaces(text);
  if (t.empty()) return false;
  // An equals sign counts only in a body without a space, so "_x=1" is code and "_x = 1" is not.
  return startsWith(t, "--") || startsWith(t, "#") || contains(t, "::") || contains(t, "->") ||
         (contains(t, "=") && !contains(t, " "));
}

// Compares the first character alone (图, 表 or 式); no number has to follow it.
bool looksLikeCaption(std::string_view text) {
  const std::string_view t = trimLeadingSpaces(text);
  return startsWith(t, "\u56FE") || startsWith(t, "\u8868") || startsWith(t, "\u5F0F");
}

}  // namespace

void applySingleLineContentFilter(const BatchLines& lines, const NumberingOptions& options,
                                  std::vector<MatchResult>& results) {
  if (!options.singleLineContentFilter || results.size() != 1 || lines.size() != 1 || !results[0].matched) return;
  MatchResult& record = results[0];
  // These exemptions must come before the value tests: "[3] 2020" keeps its marker, and a body
  // that opens with a letter is not examined for links or code.
  if (startsWithBracketedReference(lines[0]) || bodyStartsWithWordOrHeading(record)) return;
  const std::string_view body = trimLeadingSpaces(record.bodyText);
  if (looksLikeNumericValue(body) || looksLikeLinkOrPath(body) || looksLikeCode(body) || looksLikeCaption(body)) {
    // record refers into results, so this resets the caller's entry in place and the vector keeps
    // its one element.
    record = MatchResult{};
  }
}

}  // namespace morvent::utils
