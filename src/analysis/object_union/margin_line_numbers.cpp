/*
 * Tests whether a block of lines starts with running numbers and, if so, separates each number
 * from its text. Every line is split on its own from its first span, which is cut by estimated
 * glyph width when number and text share it. The block is accepted only if all lines split and
 * their values rise by one; the first failure ends the test.
 */
#include "analysis/object_union/margin_line_numbers.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace morvent::core {
namespace {

using nimbel::common::TextLine;
using nimbel::common::TextSpan;

constexpr std::size_t kMinLines = 4;
constexpr std::size_t kMaxDigits = 6;
constexpr float kMinGap = 6.0f;
constexpr float kMinGapNumberShare = 0.5f;  // of the number piece's width

bool is_ascii_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

std::size_t skip_spaces(const std::string& text, std::size_t at) {
  while (at < text.size() && is_ascii_space(text[at])) ++at;
  return at;
}

// The line split at its leading number: the number's value, the number piece and the rest.
struct NumberedLine {
  std::int64_t value = 0;
  TextLine number;
  TextLine text;
};

float glyph_width(const TextSpan& span) {
  const float width = span.rect.width();
  if (!span.chars.empty() && width > 0.0f) return width / static_cast<float>(span.chars.size());
  return width / static_cast<float>(std::max<std::size_t>(span.text.size(), 1));
}

bool has_visible_text(const TextLine& line) {
  return std::any_of(line.spans.begin(), line.spans.end(), [](const TextSpan& span) {
    return std::any_of(span.text.begin(), span.text.end(), [](char c) { return !is_ascii_space(c); });
  });
}

// The gap between the number and its text is at least max(6, half the number's width).
bool number_set_off(const TextSpan& number, const TextSpan& text) {
  // Without two valid boxes the gap can't be measured, and the number counts as set off.
  if (!number.rect.valid() || !text.rect.valid()) return true;
  return text.rect.left - number.rect.right >= std::max(kMinGap, kMinGapNumberShare * number.rect.width());
}

std::optional<NumberedLine> split_leading_number(const TextLine& line) {
  if (line.spans.empty()) return std::nullopt;
  const TextSpan& first = line.spans.front();
  const std::string& text = first.text;
  const std::size_t digits_begin = skip_spaces(text, 0);
  std::size_t digits_end = digits_begin;
  while (digits_end < text.size() && is_ascii_digit(text[digits_end])) ++digits_end;
  const std::size_t digit_count = digits_end - digits_begin;
  // The cap of six digits also keeps the later conversion within range.
  if (digit_count == 0 || digit_count > kMaxDigits) return std::nullopt;
  // The digits must end the span or be followed by a blank, so "12." and "3a" are refused.
  if (digits_end < text.size() && !is_ascii_space(text[digits_end])) return std::nullopt;
  const std::size_t rest_begin = skip_spaces(text, digits_end);

  NumberedLine split;
  split.number = line;
  split.number.spans.clear();
  split.text = split.number;
  split.value = std::stoll(text.substr(digits_begin, digit_count));
  TextSpan number = first;
  number.text = text.substr(digits_begin, digit_count);
  number.tab_count = 0;
  const float width = glyph_width(first);
  if (rest_begin < text.size()) {
    // With eight glyphs over 80 points, "12", three blanks and a three-letter word give a number
    // 20 wide and text starting at 50: the gap of 30 passes the required 10.
    number.rect.right = first.rect.left + static_cast<float>(digit_count) * width;
    TextSpan rest = first;
    rest.text = text.substr(rest_begin);
    rest.rect.left = first.rect.left + static_cast<float>(rest_begin) * width;
    rest.tab_count = 0;
    split.text.spans.push_back(std::move(rest));
  } else if (line.spans.size() < 2) {
    // A number alone in the line's only span has no text to be set off from.
    return std::nullopt;
  }
  split.text.spans.insert(split.text.spans.end(), line.spans.begin() + 1, line.spans.end());
  // There is a front span to measure against: either the cut rest was added or the line has a
  // second span.
  if (!has_visible_text(split.text) || !number_set_off(number, split.text.spans.front())) return std::nullopt;
  split.number.spans.push_back(std::move(number));
  return split;
}

}  // namespace

bool try_split_margin_line_numbers(const std::vector<TextLine>& lines, std::vector<TextLine>* number_lines,
                                   std::vector<TextLine>* text_lines) {
  if (lines.size() < kMinLines) return false;
  std::vector<TextLine> numbers;
  std::vector<TextLine> texts;
  std::optional<std::int64_t> previous;
  for (const TextLine& line : lines) {
    std::optional<NumberedLine> split = split_leading_number(line);
    // The first line may hold any number; 7, 8, 9, 10 passes, while 7, 8, 10, 11 fails at the
    // third line.
    if (!split || (previous && split->value != *previous + 1)) return false;
    previous = split->value;
    numbers.push_back(std::move(split->number));
    texts.push_back(std::move(split->text));
  }
  // The local lists are handed over only now, since even the last line can still fail the block.
  if (number_lines != nullptr) *number_lines = std::move(numbers);
  if (text_lines != nullptr) *text_lines = std::move(texts);
  return true;
}

}  // namespace morvent::core
