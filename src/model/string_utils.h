#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace nimbel::common {
struct TextSpan;
}

namespace morvent::utils {

// Conversions between the system's UTF-8 text, wide strings (one UTF-32 code point per
// element) and UTF-16 code units. None of them throws for bad input: every invalid sequence or
// value becomes U+FFFD.
class StringUtils {
 public:
  // UTF-8 text of bytes of unknown encoding: UTF-8 when valid, else the first legacy East Asian
  // reading that proves itself, else Latin-1. Ends at the first NUL.
  static std::string str_to_u8str(const std::string& bytes);

  static std::string wide_to_utf8(const std::wstring& text);
  static std::wstring utf8_to_wide(const std::string& text);
  // Empty for a null pointer.
  static std::string wstr_to_str(const wchar_t* text);

  // A surrogate pair gives one code point; an unpaired surrogate gives U+FFFD.
  static std::string utf16_to_utf8(const unsigned short* units, int count);
  // UTF-16 code units followed by one 0 unit (counted in the size).
  static std::vector<unsigned short> utf8_to_utf16(const std::string& text);

  // Replaces the five XML special characters by their entities; nothing is unescaped first.
  static std::string escape_xml_symbols(const std::string& text);

  // Code points of the span's characters up to the first 0.
  static std::wstring get_span_wstring(const nimbel::common::TextSpan& span);

  static std::string path_to_u8str(const std::filesystem::path& path);
  static std::filesystem::path u8str_to_path(const std::string& text);
};

}  // namespace morvent::utils
