/*
 * Turns text, bytes and measures into pieces of RTF. escape_rtf protects backslashes and braces
 * but lets bytes beyond ASCII through, while to_rtf_unicode encodes those and leaves backslashes
 * alone. Text that needs both goes through escape_rtf first, since the other order would escape
 * the backslashes of the unicode words.
 */
#include "writers/markup/rtf_text.h"

#include <algorithm>
#include <cmath>

#include "model/utf8.h"
#include "model/xml_chars.h"

namespace librtf {

namespace {

constexpr char32_t kFirstSupplementary = 0x10000;
constexpr double kMaxTwips = 1e9;

double bounded_twips(double points) {
  const double twips = points * 20.0;
  // Tested after the multiplication, so a finite input whose product overflows also gives 0; the
  // clamp keeps the later conversion to int defined.
  return std::isfinite(twips) ? std::clamp(twips, -kMaxTwips, kMaxTwips) : 0.0;
}

void append_unit(std::string& out, unsigned unit) {
  if (unit <= 127) {
    out += static_cast<char>(unit);
  } else {
    out += "\\u" + std::to_string(unit) + "?";
  }
}

}  // namespace

std::string escape_rtf(const std::string& text, std::string_view line_feed) {
  std::string out;
  out.reserve(text.size());
  for (char c : morvent::utils::xml_safe_text(text)) {
    if (c == '\\' || c == '{' || c == '}') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += line_feed;
    } else {
      out += c;
    }
  }
  return out;
}

std::string to_rtf_unicode(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t cp = morvent::utils::utf8::decode_next(text, &pos);
    if (cp < kFirstSupplementary) {
      append_unit(out, static_cast<unsigned>(cp));
      continue;
    }
    // A code point past the 16-bit range becomes a surrogate pair: U+1F600 has offset 0xF600,
    // whose upper bits give 0xD83D and lower ten bits 0xDE00.
    const char32_t offset = cp - kFirstSupplementary;
    append_unit(out, 0xD800 + static_cast<unsigned>(offset >> 10));
    append_unit(out, 0xDC00 + static_cast<unsigned>(offset & 0x3FF));
  }
  return out;
}

std::string bin_to_hex(const std::vector<std::uint8_t>& bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (std::uint8_t byte : bytes) {
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0x0F];
  }
  return out;
}

std::string rtf_property(const char* name, int value) {
  return "{\\sp{\\sn " + std::string(name) + "}{\\sv " + std::to_string(value) + "}}";
}

int Pt2Twip(double points) { return static_cast<int>(bounded_twips(points)); }

int round_twips(double points) { return static_cast<int>(std::lround(bounded_twips(points))); }

}  // namespace librtf
