#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/text_builders.h"
#include "model/text_model.h"

// Characters and spans placed glyph by glyph, for the span splitting tests.
namespace morvent::testing {

// A letter at (left, top) of the given size and width, painted by source object `id` with
// paint order `order`.
inline nimbel::common::Char placed(uint32_t code_point, float left, float top, float height,
                                   float width = 5.0f, uint32_t id = 0, int32_t order = -1) {
  nimbel::common::Char c = glyph(code_point, {left, top, left + width, top + height});
  c.char_code = code_point;
  c.source_object_id = id;
  c.source_order = order;
  return c;
}

// A span holding the characters as given, its box their union.
inline nimbel::common::TextSpan span_of(std::vector<nimbel::common::Char> chars,
                                        float font_size = 10.0f) {
  nimbel::common::TextSpan s;
  s.style.font_size = font_size;
  s.chars = std::move(chars);
  s.char_count = static_cast<int32_t>(s.chars.size());
  for (const nimbel::common::Char& c : s.chars) {
    if (c.box.valid()) s.rect.union_rect(c.box, false);
  }
  for (const nimbel::common::Char& c : s.chars) s.text += static_cast<char>(c.code_point);
  return s;
}

// A run of ASCII letters on one row from `left`, each `width` wide and `height` high.
inline std::vector<nimbel::common::Char> word(const std::string& letters, float left, float top,
                                              float height, float width = 5.0f, uint32_t id = 0,
                                              int32_t first_order = -1) {
  std::vector<nimbel::common::Char> chars;
  for (std::size_t i = 0; i < letters.size(); ++i) {
    const int32_t order = first_order < 0 ? -1 : first_order + static_cast<int32_t>(i);
    chars.push_back(placed(static_cast<unsigned char>(letters[i]),
                           left + width * static_cast<float>(i), top, height, width, id, order));
  }
  return chars;
}

inline std::vector<nimbel::common::Char> joined(std::vector<nimbel::common::Char> a,
                                                const std::vector<nimbel::common::Char>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// "ab", a space from x 10 to 40, then "cd": a run with a wide space on the row 100..110.
inline std::vector<nimbel::common::Char> run_with_wide_space() {
  std::vector<nimbel::common::Char> chars = word("ab", 0, 100, 10);
  chars.push_back(placed(' ', 10, 100, 10, 30));
  return joined(chars, word("cd", 40, 100, 10));
}

inline std::vector<std::string> texts(const std::vector<nimbel::common::TextSpan>& spans) {
  std::vector<std::string> out;
  for (const nimbel::common::TextSpan& s : spans) out.push_back(s.text);
  return out;
}

}  // namespace morvent::testing
