/*
 * Removes characters that XML does not allow from UTF-8 text, returning plain ASCII unchanged and
 * decoding the rest.
 */
#include "model/xml_chars.h"

#include "model/utf8.h"

namespace morvent::utils {

bool is_plain_ascii_xml(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Disallowed ASCII control characters also fail here, which sends the text to the filtering
    // loop.
    if (byte >= 0x80 || !is_xml_char(byte)) return false;
  }
  return true;
}

std::string xml_safe_text(std::string_view text) {
  if (is_plain_ascii_xml(text)) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    const char32_t cp = utf8::decode_next(text, &pos);
    if (is_xml_char(cp)) utf8::append(out, cp);
  }
  return out;
}

}  // namespace morvent::utils
