#pragma once

#include <cstddef>
#include <string>

#include "model/text_model.h"

// A line's text written into a string that may already hold text, so that a block's text is
// built in one buffer sized once.
namespace nimbel::common::line_text {

inline std::size_t text_size(const TextLine& line) {
  std::size_t size = 0;
  for (const TextSpan& span : line.spans) size += span.text.size();
  return size;
}

inline std::size_t glyph_count(const TextLine& line) {
  std::size_t count = 0;
  for (const TextSpan& span : line.spans) count += span.chars.size();
  return count;
}

// Appends the spans' texts.
inline void append_text(const TextLine& line, std::string& out) {
  for (const TextSpan& span : line.spans) out += span.text;
}

// Appends one wide character per glyph, its code point.
inline void append_wtext(const TextLine& line, std::wstring& out) {
  std::size_t at = out.size();
  out.resize(at + glyph_count(line));
  for (const TextSpan& span : line.spans) {
    for (const Char& glyph : span.chars) out[at++] = static_cast<wchar_t>(glyph.code_point);
  }
}

}  // namespace nimbel::common::line_text
