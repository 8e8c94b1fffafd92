#pragma once

#include <string>
#include <string_view>

// The one filter every writer applies to document text before it reaches an output: the
// characters XML 1.0 allows (its Char production), which also keeps HTML, RTF and JSON output
// free of stray control characters.
namespace morvent::utils {

// Tab, line feed, carriage return and every scalar value from U+0020 on but U+FFFE and U+FFFF.
constexpr bool is_xml_char(char32_t cp) {
  if (cp < 0x20) return cp == 0x09 || cp == 0x0A || cp == 0x0D;
  return cp != 0xFFFE && cp != 0xFFFF && !(cp >= 0xD800 && cp <= 0xDFFF) && cp <= 0x10FFFF;
}

// Whether `text` is ASCII made only of such characters: xml_safe_text would return it unchanged.
bool is_plain_ascii_xml(std::string_view text);

// `text` holding only such characters: invalid UTF-8 becomes U+FFFD, every other character XML
// 1.0 forbids is left out.
std::string xml_safe_text(std::string_view text);

}  // namespace morvent::utils
