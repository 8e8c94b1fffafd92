/*
 * Decides whether text reads right to left by counting letters by their Unicode bidirectional
 * class, looked up in ICU. The string, line and text-object forms each fill one StrongLetters
 * count and leave the verdict to reads_right_to_left, so spans and lines are pooled rather than
 * judged one by one.
 */
#include "model/text_direction.h"

#include <unicode/uchar.h>

#include <algorithm>

#include "model/utf8.h"

namespace morvent::utils {

bool is_right_to_left_letter(std::uint32_t code_point) {
  const UCharDirection direction = u_charDirection(static_cast<UChar32>(code_point));
  return direction == U_RIGHT_TO_LEFT || direction == U_RIGHT_TO_LEFT_ARABIC;
}

// Digits, spaces and punctuation belong to neither strong class and leave both counts alone.
void StrongLetters::add(std::uint32_t code_point) {
  if (is_right_to_left_letter(code_point)) ++right_to_left;
  if (u_charDirection(static_cast<UChar32>(code_point)) == U_LEFT_TO_RIGHT) ++left_to_right;
}

void StrongLetters::add(std::string_view utf8) {
  // The loop has no step of its own: decode_next moves pos past what it read.
  for (std::size_t pos = 0; pos < utf8.size();) add(static_cast<std::uint32_t>(utf8::decode_next(utf8, &pos)));
}

bool is_right_to_left_text(std::string_view utf8) {
  // No ASCII character is a right-to-left letter: most texts are decided without a lookup.
  const auto is_ascii = [](char byte) { return static_cast<unsigned char>(byte) < 0x80; };
  // An empty string also returns here, as all_of holds for an empty range.
  if (std::all_of(utf8.begin(), utf8.end(), is_ascii)) return false;
  StrongLetters letters;
  letters.add(utf8);
  return letters.reads_right_to_left();
}

namespace {

void add_line(StrongLetters& letters, const nimbel::common::TextLine& line) {
  for (const nimbel::common::TextSpan& span : line.spans) letters.add(span.text);
}

}  // namespace

bool is_right_to_left_text(const nimbel::common::TextLine& line) {
  StrongLetters letters;
  add_line(letters, line);
  return letters.reads_right_to_left();
}

bool is_right_to_left_text(const nimbel::common::TextObject& text) {
  StrongLetters letters;
  for (const nimbel::common::TextLine& line : text.lines) add_line(letters, line);
  return letters.reads_right_to_left();
}

}  // namespace morvent::utils
