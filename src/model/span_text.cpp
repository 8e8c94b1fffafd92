#include "model/span_text.h"

#include "model/utf8.h"

#include <string>

namespace morvent::utils {

void set_span_text(nimbel::common::TextSpan& span) {
  if (span.chars.empty()) return;
  std::string text;
  text.reserve(span.chars.size() * 3);
  for (const nimbel::common::Char& c : span.chars) {
    if (c.code_point == 0 || c.code_point > utf8::kLastCodePoint) continue;
    utf8::append(text, c.code_point);
  }
  span.text = std::move(text);
}

}  // namespace morvent::utils
