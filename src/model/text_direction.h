#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/text_object.h"

// Writing direction of text, decided by its strong letters.
namespace morvent::utils {

// A letter of a right-to-left script (Arabic, Hebrew, Syriac, Thaana, N'Ko...).
bool is_right_to_left_letter(std::uint32_t code_point);

// Counts of the strong letters of a text. It reads right to left when it holds right-to-left
// letters and they are at least as many as the left-to-right ones, so a Latin word or a
// number inside Arabic does not turn a paragraph round.
struct StrongLetters {
  std::size_t right_to_left = 0;
  std::size_t left_to_right = 0;

  void add(std::uint32_t code_point);
  void add(std::string_view utf8);
  bool reads_right_to_left() const { return right_to_left > 0 && right_to_left >= left_to_right; }
};

bool is_right_to_left_text(std::string_view utf8);
// The text of all spans of the line, or of all lines.
bool is_right_to_left_text(const nimbel::common::TextLine& line);
bool is_right_to_left_text(const nimbel::common::TextObject& text);

}  // namespace morvent::utils
