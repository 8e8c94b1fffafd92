#pragma once

#include <string>
#include <vector>

#include "model/text_model.h"

// Small builders of glyphs, spans and lines for the text-operation tests.
namespace nimbel::common::test {

// A glyph with its origin at the box's bottom-left corner.
inline Char glyph(uint32_t code_point, Rect box) {
  Char c;
  c.char_code = code_point;
  c.code_point = code_point;
  c.box = box;
  c.origin = {box.left, box.bottom};
  return c;
}

// A span of one glyph per character of text, laid out left to right in the box.
inline TextSpan span_of(const std::string& text, Rect box) {
  TextSpan span;
  span.text = text;
  const float width = (box.right - box.left) / static_cast<float>(text.empty() ? 1 : text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const float left = box.left + width * static_cast<float>(i);
    span.chars.push_back(
        glyph(static_cast<unsigned char>(text[i]), {left, box.top, left + width, box.bottom}));
  }
  span.rect = box;
  span.char_count = static_cast<int32_t>(text.size());
  return span;
}

inline TextLine line_of(std::vector<TextSpan> spans) {
  TextLine line;
  for (const TextSpan& span : spans) {
    line.rect.union_rect(span.rect, false);
  }
  line.spans = std::move(spans);
  return line;
}

inline std::vector<uint32_t> code_points(const std::vector<Char>& glyphs) {
  std::vector<uint32_t> result;
  for (const Char& c : glyphs) {
    result.push_back(c.code_point);
  }
  return result;
}

}  // namespace nimbel::common::test
