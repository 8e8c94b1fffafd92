#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/span_text.h"
#include "model/text_model.h"
#include "model/utf8.h"

// Text lines for the list tests: every character `size` tall and half as wide, the pen on the
// box bottom.
namespace morvent::testing {

inline nimbel::common::Char list_glyph(char32_t cp, float left, float top, float width, float size) {
  nimbel::common::Char c;
  c.code_point = cp;
  c.box = {left, top, left + width, top + size};
  c.origin = {left, top + size};
  c.char_value = left + width;
  return c;
}

// One span of `text` from x; `font` names the family, `key` the source font identity.
inline nimbel::common::TextSpan list_span(const std::string& text, float x, float top, float size = 10.0f,
                                          const std::string& font = "Arial", const std::string& key = "") {
  nimbel::common::TextSpan span;
  span.style.font_size = size;
  span.style.font_family = font;
  span.source_font_identity = key;
  std::size_t p = 0;
  float left = x;
  while (p < text.size()) {
    const char32_t cp = utils::utf8::decode_next(text, &p);
    span.chars.push_back(list_glyph(cp, left, top, size * 0.5f, size));
    left += size * 0.5f;
  }
  span.rect = {x, top, left, top + size};
  span.char_count = static_cast<int32_t>(span.chars.size());
  utils::set_span_text(span);
  return span;
}

inline nimbel::common::TextLine list_line(std::vector<nimbel::common::TextSpan> spans) {
  nimbel::common::TextLine line;
  line.spans = std::move(spans);
  for (const auto& span : line.spans) line.rect.union_rect(span.rect, false);
  return line;
}

// A line of one span.
inline nimbel::common::TextLine text_line(const std::string& text, float x, float top, float size = 10.0f,
                                          const std::string& font = "Arial") {
  return list_line({list_span(text, x, top, size, font)});
}

// Lines one below the other, 14 pt apart, from x.
inline std::vector<nimbel::common::TextLine> stacked_lines(const std::vector<std::string>& texts, float x = 72.0f) {
  std::vector<nimbel::common::TextLine> lines;
  float top = 100.0f;
  for (const std::string& text : texts) {
    lines.push_back(text_line(text, x, top));
    top += 14.0f;
  }
  return lines;
}

}  // namespace morvent::testing
