#include "model/string_utils.h"

#include "model/legacy_encoding.h"
#include "model/text_model.h"
#include "model/utf8.h"

namespace morvent::utils {
namespace {

constexpr std::size_t kXmlReserveThreshold = 22;
constexpr std::size_t kUtf16ReserveThreshold = 8;

bool is_high_surrogate(unsigned unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool is_low_surrogate(unsigned unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

void append_utf16(std::vector<unsigned short>& out, char32_t cp) {
  if (cp < 0x10000) {
    out.push_back(static_cast<unsigned short>(cp));
    return;
  }
  out.push_back(static_cast<unsigned short>(0xD800 + ((cp - 0x10000) >> 10)));
  out.push_back(static_cast<unsigned short>(0xDC00 + (cp & 0x3FF)));
}

}  // namespace

std::string StringUtils::str_to_u8str(const std::string& bytes) {
  return decode_unknown_text(bytes);
}

std::string StringUtils::wide_to_utf8(const std::wstring& text) {
  std::string out;
  out.reserve(text.size());
  // wchar_t is signed: a negative element is no code point and becomes U+FFFD.
  for (wchar_t c : text) utf8::append(out, static_cast<char32_t>(c));
  return out;
}

std::wstring StringUtils::utf8_to_wide(const std::string& text) {
  std::wstring out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    out += static_cast<wchar_t>(utf8::decode_next(text, &pos));
  }
  return out;
}

std::string StringUtils::wstr_to_str(const wchar_t* text) {
  return text == nullptr ? std::string() : wide_to_utf8(text);
}

std::string StringUtils::utf16_to_utf8(const unsigned short* units, int count) {
  std::string out;
  if (units == nullptr || count <= 0) return out;
  if (count >= static_cast<int>(kUtf16ReserveThreshold)) {
    out.reserve(static_cast<std::size_t>(count) * 3);
  }
  for (int i = 0; i < count; ++i) {
    const unsigned unit = units[i];
    if (is_high_surrogate(unit) && i + 1 < count && is_low_surrogate(units[i + 1])) {
      utf8::append(out, 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00u));
      ++i;
    } else {
      utf8::append(out, unit);  // an unpaired surrogate becomes U+FFFD
    }
  }
  return out;
}

std::vector<unsigned short> StringUtils::utf8_to_utf16(const std::string& text) {
  std::vector<unsigned short> out;
  out.reserve(text.size() + 1);
  for (std::size_t pos = 0; pos < text.size();) append_utf16(out, utf8::decode_next(text, &pos));
  out.push_back(0);
  return out;
}

std::string StringUtils::escape_xml_symbols(const std::string& text) {
  std::string out;
  if (text.size() > kXmlReserveThreshold) out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '"': out += "&quot;"; break;
      case '&': out += "&amp;"; break;
      case '\'': out += "&apos;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

std::wstring StringUtils::get_span_wstring(const nimbel::common::TextSpan& span) {
  std::wstring out;
  for (const nimbel::common::Char& c : span.chars) {
    if (c.code_point == 0) break;
    out += static_cast<wchar_t>(c.code_point);
  }
  return out;
}

std::string StringUtils::path_to_u8str(const std::filesystem::path& path) {
  return path.native();
}

std::filesystem::path StringUtils::u8str_to_path(const std::string& text) {
  return std::filesystem::path(text);
}

}  // namespace morvent::utils
