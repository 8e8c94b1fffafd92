#pragma once

#include <string>
#include <vector>

#include "model/text_model.h"

namespace morvent::utils {

// Characters for text that arrives without per-character boxes.
class TextChars {
 public:
  // Appends one character per code unit of text, sharing rect's width out by an estimated
  // width of each (CJK and full-width forms count twice a Latin letter); the characters take
  // rect's top and bottom. Nothing happens for an empty text.
  static void wstring2chars(const std::wstring& text, const nimbel::common::Rect& rect,
                            std::vector<nimbel::common::Char>& chars);
  // Cuts chars to the text's length (never grows it) and gives character i the code point
  // text[i], marked to be kept.
  static void update_chars(const std::wstring& text, std::vector<nimbel::common::Char>& chars);
};

}  // namespace morvent::utils
