#include "model/span_text.h"

#include "model/utf8.h"

#include <cstddef>
#include <string>

namespace morvent::utils {

namespace {

// Encodes into a local block and appends a block at a time, sparing the string a capacity
// check and a terminator per character.
void append_text_of_chars(const nimbel::common::TextSpan& span, std::string& text) {
  constexpr std::size_t kBlockSize = 256;
  char block[kBlockSize];
  std::size_t used = 0;
  text.reserve(text.size() + span.chars.size() * 3);
  for (const nimbel::common::Char& c : span.chars) {
    if (c.code_point == 0 || c.code_point > utf8::kLastCodePoint) continue;
    if (used > kBlockSize - utf8::kMaxSequenceLength) {
      text.append(block, used);
      used = 0;
    }
    if (c.code_point < 0x80) {
      block[used++] = static_cast<char>(c.code_point);
    } else {
      used += utf8::encode(c.code_point, block + used);
    }
  }
  text.append(block, used);
}

}  // namespace

std::string span_text_of_chars(const nimbel::common::TextSpan& span) {
  if (span.chars.empty()) return span.text;
  std::string text;
  append_text_of_chars(span, text);
  return text;
}

// Written into the span's own string, which keeps its storage.
void set_span_text(nimbel::common::TextSpan& span) {
  if (span.chars.empty()) return;
  span.text.clear();
  append_text_of_chars(span, span.text);
}

}  // namespace morvent::utils
