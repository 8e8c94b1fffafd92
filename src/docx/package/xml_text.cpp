/*
 * Cleans strings and stores them in pugixml attributes and text nodes. Text of plain ASCII is
 * copied as it is; the rest is decoded one code point at a time and rebuilt without the characters
 * allowed_in_xml rejects.
 */
#include "docx/package/xml_text.h"

#include "model/utf8.h"

namespace razizov::serialize::detail {

namespace {

bool allowed_in_xml(char32_t cp) {
  if (cp < 0x20) return cp == 0x09 || cp == 0x0A || cp == 0x0D;
  return cp != 0xFFFE && cp != 0xFFFF;
}

bool is_plain_ascii_xml(std::string_view text) {
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80 || (byte < 0x20 && byte != 0x09 && byte != 0x0A && byte != 0x0D)) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::string xml_safe(std::string_view text) {
  if (is_plain_ascii_xml(text)) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    const char32_t cp = morvent::utils::utf8::decode_next(text, &pos);
    if (allowed_in_xml(cp)) morvent::utils::utf8::append(out, cp);
  }
  return out;
}

pugi::xml_attribute set_attr(pugi::xml_node node, const char* name, std::string_view value) {
  pugi::xml_attribute attr = node.attribute(name);
  // Reusing the attribute makes a second call replace the value, since XML forbids duplicate
  // names.
  if (!attr) attr = node.append_attribute(name);
  const std::string safe = xml_safe(value);
  // The copy supplies the terminating null a string_view may lack, and xml_safe has dropped
  // embedded ones.
  attr.set_value(safe.c_str());
  return attr;
}

pugi::xml_attribute set_attr(pugi::xml_node node, const char* name, std::int64_t value) {
  pugi::xml_attribute attr = node.attribute(name);
  if (!attr) attr = node.append_attribute(name);
  // The cast picks the long long overload whatever type std::int64_t is.
  attr.set_value(static_cast<long long>(value));
  return attr;
}

void set_text(pugi::xml_node node, std::string_view value) {
  const std::string safe = xml_safe(value);
  node.text().set(safe.c_str());
}

}  // namespace razizov::serialize::detail
