#include "model/span_text.h"

#include "model/utf8.h"

#include <string>

namespace morvent::utils {

namespace {

void append_text_of_chars(const nimbel::common::TextSpan& span, std::string& text) {
  text.reserve(text.size() + span.chars.size() * 3);
  for (const nimbel::common::Char& c : span.chars) {
    if (c.code_point == 0 || c.code_point > utf8::kLastCodePoint) continue;
    if (c.code_point < 0x80) {
      text.push_back(static_cast<char>(c.code_point));
    } else {
      utf8::append(text, c.code_point);
    }
  }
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
