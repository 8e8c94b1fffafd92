#include "model/span_text.h"

#include "model/utf8.h"

#include <string>

namespace morvent::utils {

std::string span_text_of_chars(const nimbel::common::TextSpan& span) {
  if (span.chars.empty()) return span.text;
  std::string text;
  text.reserve(span.chars.size() * 3);
  for (const nimbel::common::Char& c : span.chars) {
    if (c.code_point == 0 || c.code_point > utf8::kLastCodePoint) continue;
    utf8::append(text, c.code_point);
  }
  return text;
}

void set_span_text(nimbel::common::TextSpan& span) {
  if (!span.chars.empty()) span.text = span_text_of_chars(span);
}

}  // namespace morvent::utils
