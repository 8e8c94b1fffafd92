#pragma once

#include <string>
#include <utility>
#include <vector>

#include "analysis/lines/line_builders.h"
#include "model/text_object.h"

// Builders for the paragraph tests.
namespace morvent::testing {

// An OCR span of the given text (glyphs 5 wide from `left`, 10 high on the row 0..10) whose
// source line key is `line_key`.
inline nimbel::common::TextSpan ocr_span(const std::u32string& text, float left, uintptr_t line_key = 1) {
  nimbel::common::TextSpan s = text_span(text, left, 0, 10, 5);
  s.is_ocr = true;
  s.source_font = reinterpret_cast<const void*>(line_key);
  return s;
}

// A horizontal line holding the spans, its box their union.
inline nimbel::common::TextLine line_of(std::vector<nimbel::common::TextSpan> spans) {
  nimbel::common::TextLine l;
  for (const auto& s : spans) l.rect.union_rect(s.rect, false);
  l.spans = std::move(spans);
  return l;
}

// A paragraph of the lines, its rectangle their union.
inline nimbel::common::TextObject paragraph_of(std::vector<nimbel::common::TextLine> lines) {
  nimbel::common::TextObject text;
  for (const auto& l : lines) text.rect.union_rect(l.rect, false);
  text.lines = std::move(lines);
  return text;
}

// The spans' texts as UTF-32, for comparing with the expected pieces.
inline std::vector<std::u32string> span_texts(const nimbel::common::TextLine& line) {
  std::vector<std::u32string> texts;
  for (const auto& s : line.spans) {
    std::u32string t;
    for (const auto& c : s.chars) t.push_back(static_cast<char32_t>(c.code_point));
    texts.push_back(t);
  }
  return texts;
}

}  // namespace morvent::testing
