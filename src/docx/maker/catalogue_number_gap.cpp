/*
 * Splits a contents line into a leading section number and the words after it when a wide enough
 * gap parts them. The spans are flattened into one list of chars, so number, blanks and words may
 * lie in different spans and the offsets count across the whole line. The result of
 * catalogue_title_chars can serve as the limit of the search, which keeps the page label out of
 * it.
 */
#include "docx/maker/catalogue_number_gap.h"

#include <algorithm>
#include <vector>

namespace morvent::conversion::docx {
namespace {

using nimbel::common::Char;

// The gap before the words is at least this many of the number's heights.
constexpr float kMinGapInHeights = 1.5f;
constexpr std::size_t kLongestNumber = 8;

bool is_digit(std::uint32_t c) { return c >= '0' && c <= '9'; }
bool is_capital(std::uint32_t c) { return c >= 'A' && c <= 'Z'; }
bool is_number_char(std::uint32_t c) { return is_digit(c) || is_capital(c) || (c >= 'a' && c <= 'z') || c == '.'; }
bool is_blank(std::uint32_t c) { return c == ' ' || c == 0xA0 || c == 0x3000 || c == '\t'; }

// One section number: "1", "6.1", "A.1", "2." or a lone capital ("A").
bool is_section_number(const std::vector<const Char*>& chars, std::size_t end) {
  // The test for an empty number comes first, so chars[0] is not read on an empty line.
  if (end == 0 || end > kLongestNumber || chars[0]->code_point == '.') return false;
  const bool digit = std::any_of(chars.begin(), chars.begin() + static_cast<std::ptrdiff_t>(end),
                                 [](const Char* c) { return is_digit(c->code_point); });
  // "A.1" passes by its digit and "A" as a lone capital, while "Fonts" has no digit and is too
  // long for a lone capital.
  return digit || (end == 1 && is_capital(chars[0]->code_point));
}

}  // namespace

std::optional<CatalogueNumberGap> find_catalogue_number_gap(const nimbel::common::TextLine& line,
                                                            std::size_t title_chars) {
  std::vector<const Char*> chars;
  for (const auto& span : line.spans) {
    for (const Char& c : span.chars) chars.push_back(&c);
  }
  title_chars = std::min(title_chars, chars.size());
  std::size_t end = 0;
  while (end < title_chars && is_number_char(chars[end]->code_point)) ++end;
  std::size_t words = end;
  while (words < title_chars && is_blank(chars[words]->code_point)) ++words;
  // For "6.1   Fonts" the scans stop at end = 3 and words = 6; equal values mean no blank follows
  // the number.
  if (!is_section_number(chars, end) || words == end || words >= title_chars) return std::nullopt;
  // Glyph boxes hug the ink (a full stop is a point high): the line's height measures the gap.
  const nimbel::common::Rect& number = chars[end - 1]->box;
  const nimbel::common::Rect& word = chars[words]->box;
  if (!number.valid() || !word.valid() || !line.rect.valid() ||
      word.left - number.right < kMinGapInHeights * line.rect.height()) {
    return std::nullopt;
  }
  return CatalogueNumberGap{end, words, chars[0]->box.left, word.left};
}

std::size_t catalogue_title_chars(const nimbel::common::TextLine& line, std::size_t label_chars) {
  std::size_t chars = 0;
  for (const auto& span : line.spans) chars += span.chars.size();
  // The clamp keeps the unsigned subtraction from wrapping when the label is longer than the line.
  return chars - std::min(chars, label_chars);
}

}  // namespace morvent::conversion::docx
