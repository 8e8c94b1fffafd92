/*
 * Classifies bytes and UTF-8 characters at a byte offset and encodes code points, without
 * validating whole strings. The offset tests compare raw bytes and check the bounds before they
 * read, so callers may probe at the end of the text. The functions share no state; skipSpaces
 * builds on the single-byte test and the U+3000 test.
 */
#include "analysis/lists/marker_bytes.h"

namespace morvent::utils {

bool isAsciiSpaceByte(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool isAsciiDigitByte(unsigned char c) { return c >= '0' && c <= '9'; }

bool isAsciiLetterByte(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Continuation bytes 0x80 to 0xBF count as one byte long, so a scan that lands inside a character
// still moves forward.
std::size_t utf8LengthOf(unsigned char c) {
  if (c > 0xEF) return 4;
  if (c > 0xDF) return 3;
  if (c < 0xC0) return 1;
  return 2;
}

std::string_view utf8CharAt(std::string_view text, std::size_t pos) {
  // substr throws when pos is beyond the end, so this test has to come first.
  if (pos >= text.size()) return {};
  return text.substr(pos, utf8LengthOf(static_cast<unsigned char>(text[pos])));
}

bool hasBytesAt(std::string_view text, std::size_t pos, unsigned char b0, unsigned char b1,
                unsigned char b2) {
  return pos + 2 < text.size() && static_cast<unsigned char>(text[pos]) == b0 &&
         static_cast<unsigned char>(text[pos + 1]) == b1 &&
         static_cast<unsigned char>(text[pos + 2]) == b2;
}

bool startsWithUtf8(std::string_view text, std::size_t pos, std::string_view prefix) {
  // The first comparison keeps the unsigned subtraction from wrapping and compare from throwing
  // when pos is beyond the text.
  return pos <= text.size() && text.size() - pos >= prefix.size() &&
         text.compare(pos, prefix.size(), prefix) == 0;
}

bool isFullWidthDotAt(std::string_view text, std::size_t pos) {
  return hasBytesAt(text, pos, 0xEF, 0xBC, 0x8E);
}

bool isIdeographicSpaceAt(std::string_view text, std::size_t pos) {
  return hasBytesAt(text, pos, 0xE3, 0x80, 0x80);
}

bool isFullWidthDigitAt(std::string_view text, std::size_t pos, int* value) {
  if (pos + 2 >= text.size()) return false;
  const auto third = static_cast<unsigned char>(text[pos + 2]);
  // U+FF10 to U+FF19 are EF BC 90 to EF BC 99, so EF BC 93 gives 3; value stays untouched on a
  // mismatch.
  if (static_cast<unsigned char>(text[pos]) != 0xEF ||
      static_cast<unsigned char>(text[pos + 1]) != 0xBC || third < 0x90 || third > 0x99) {
    return false;
  }
  if (value != nullptr) *value = third - 0x90;
  return true;
}

std::size_t skipSpaces(std::string_view text, std::size_t pos) {
  while (pos < text.size()) {
    if (isAsciiSpaceByte(static_cast<unsigned char>(text[pos]))) {
      ++pos;
    } else if (isIdeographicSpaceAt(text, pos)) {
      pos += 3;
    } else {
      break;
    }
  }
  return pos;
}

std::string utf8FromCodepoint(std::uint32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp <= 0xFFFF) {
    // U+3001 takes this branch: the top bits 3 give E3, the middle six bits 0 give 80, the low six
    // bits 1 give 81.
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp <= 0x10FFFF) {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

}  // namespace morvent::utils
