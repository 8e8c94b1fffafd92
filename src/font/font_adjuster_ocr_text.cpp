#include <algorithm>
#include <string_view>

#include "font/font_adjuster.h"
#include "model/code_point_classes.h"
#include "model/utf8.h"

namespace font {

namespace {

// Tally of the scripts met in a text.
struct ScriptTally {
  bool latin = false;
  bool other = false;

  void add(std::string_view text) {
    // Once another script is met the answer is known.
    for (std::size_t pos = 0; pos < text.size() && !other;) {
      char32_t cp = static_cast<unsigned char>(text[pos]);
      if (cp < 0x80) {
        ++pos;  // an ASCII byte is its own code point
      } else {
        cp = morvent::utils::utf8::decode_next(text, &pos);
      }
      switch (utils::classify_codepoint(cp)) {
        case utils::Script::kLatin:
          latin = true;
          break;
        case utils::Script::kSymbol:
        case utils::Script::kPunctuation:
        case utils::Script::kDigit:
        case utils::Script::kCombining:
        case utils::Script::kOther:
          break;
        default:
          other = true;
          break;
      }
    }
  }
  bool latin_only() const { return latin && !other; }
};

}  // namespace

bool FontAdjuster::is_latin_only_ocr_span(const nimbel::common::TextSpan& span) {
  ScriptTally tally;
  tally.add(span.text);
  return tally.latin_only();
}

bool FontAdjuster::is_latin_only_ocr_text_line(const nimbel::common::TextLine& line) {
  ScriptTally tally;
  for (const auto& span : line.spans) tally.add(span.text);
  return tally.latin_only();
}

}  // namespace font
