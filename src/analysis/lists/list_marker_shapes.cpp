/*
 * Classifies a marker text by trying a fixed table of patterns in order, on UTF-8 bytes or on wide
 * characters. For a whole line, the text up to an early full stop is tried as bytes first; the
 * other terminators follow in wide form, where a full-width bracket is one character. Reading a
 * marker's number is a separate step that uses no pattern.
 */
#include "analysis/lists/list_marker_shapes.h"

#include <algorithm>
#include <array>
#include <limits>
#include <regex>
#include <string_view>
#include <utility>

#include "model/utf8.h"

namespace morvent::core {
namespace {

// Tried in this order, so a lone "v." is a Roman numeral, not a letter.
constexpr std::array<std::pair<MarkerShape, const char*>, 9> kShapePatterns = {{
    {MarkerShape::kDecimalPeriod, R"(^\d+\.$)"},
    {MarkerShape::kDecimalParen, R"(^\d+\)$)"},
    {MarkerShape::kCjkNumeralComma, "[一二三四五六七八九十]+、$"},
    {MarkerShape::kUpperLetterPeriod, R"(^[A-Z]\.$)"},
    {MarkerShape::kCjkNumeralParens, "^[（(][一二三四五六七八九十]+[）)]$"},
    {MarkerShape::kLowerLetterParen, R"(^[a-z]\)$)"},
    {MarkerShape::kLowerRomanPeriod, R"(^(?=[mdclxvi])m{0,4}(cm|cd|d?c{0,3})(xc|xl|l?x{0,3})(ix|iv|v?i{0,3})\.$)"},
    {MarkerShape::kLowerLetterPeriod, R"(^[a-z]\.$)"},
    {MarkerShape::kDecimalParens, R"(^[（(]\d+[）)]$)"},
}};

// Marker units looked at from the line start.
constexpr std::size_t kMarkerReach = 6;

const std::array<std::regex, 9>& shape_regexes() {
  // Compiled on the first call and kept, so later byte matches pay only for the matching; the wide
  // overload below compiles a pattern at each try.
  static const std::array<std::regex, 9> regexes = [] {
    std::array<std::regex, 9> compiled;
    for (std::size_t i = 0; i < kShapePatterns.size(); ++i) {
      compiled[i] = std::regex(kShapePatterns[i].second, std::regex::ECMAScript | std::regex::optimize);
    }
    return compiled;
  }();
  return regexes;
}

// A pattern in wide form: its code points instead of its bytes.
std::wstring wide_pattern(std::string_view pattern) {
  std::wstring wide;
  std::size_t p = 0;
  while (p < pattern.size()) wide.push_back(static_cast<wchar_t>(utils::utf8::decode_next(pattern, &p)));
  return wide;
}

}  // namespace

std::int32_t get_order_index(const std::string& text) {
  std::int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') break;
    // Clamping at each digit keeps the next value * 10 + 9 well inside 64 bits: "99999999999" ends
    // at 2147483647 however many digits follow.
    value = std::min<std::int64_t>(value * 10 + (c - '0'), std::numeric_limits<std::int32_t>::max());
  }
  return static_cast<std::int32_t>(value);
}

MarkerShape list_style_match(const std::string& text) {
  const std::array<std::regex, 9>& regexes = shape_regexes();
  for (std::size_t i = 0; i < regexes.size(); ++i) {
    if (std::regex_match(text, regexes[i])) return kShapePatterns[i].first;
  }
  return MarkerShape::kNone;
}

MarkerShape list_style_match(const std::wstring& text) {
  for (const auto& [shape, pattern] : kShapePatterns) {
    if (std::regex_match(text, std::wregex(wide_pattern(pattern), std::regex::ECMAScript))) return shape;
  }
  return MarkerShape::kNone;
}

MarkerShape get_list_feature_str_style(const nimbel::common::TextLine& line, float /*unused*/) {
  const std::string text = line.get_text();
  const std::size_t stop = text.find('.');
  // A missing full stop gives npos, which fails this test too. "12345." has its stop at index 5
  // and is tried; "123456." has it at 6 and is not. The substring keeps the stop because the
  // patterns require it.
  if (stop < kMarkerReach) {
    const MarkerShape shape = list_style_match(text.substr(0, stop + 1));
    if (shape != MarkerShape::kNone) return shape;
  }
  const std::wstring wide = line.get_wtext();
  for (const wchar_t terminator : {L')', L'\uFF09', L'\u3001'}) {
    const std::size_t at = wide.find(terminator);
    // The reach counts wide characters here, not bytes, and npos is skipped as well. "(3) text"
    // finds ")" at index 2 and tries "(3)".
    if (at >= kMarkerReach) continue;
    const MarkerShape shape = list_style_match(wide.substr(0, at + 1));
    if (shape != MarkerShape::kNone) return shape;
  }
  return MarkerShape::kNone;
}

}  // namespace morvent::core
