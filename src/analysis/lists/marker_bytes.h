#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Byte-level tests shared by the list-marker scanners. Every test reads only inside its text:
// a sequence that would run past the end never matches.
namespace morvent::utils {

// ASCII white space; bytes of 0x80 and above never are.
bool isAsciiSpaceByte(unsigned char c);
bool isAsciiDigitByte(unsigned char c);
bool isAsciiLetterByte(unsigned char c);

// Length of the UTF-8 character whose first byte is c (1 to 4), from the first byte alone.
std::size_t utf8LengthOf(unsigned char c);

// The character at pos, cut at the end of the text; empty at or past the end.
std::string_view utf8CharAt(std::string_view text, std::size_t pos);

// True when the three bytes at pos lie inside the text and equal b0 b1 b2.
bool hasBytesAt(std::string_view text, std::size_t pos, unsigned char b0, unsigned char b1,
                unsigned char b2);

// True when the bytes from pos equal prefix (pos not beyond the text).
bool startsWithUtf8(std::string_view text, std::size_t pos, std::string_view prefix);

bool isFullWidthDotAt(std::string_view text, std::size_t pos);
bool isIdeographicSpaceAt(std::string_view text, std::size_t pos);

// A full-width digit U+FF10..U+FF19 wholly inside the text at pos; stores its value.
bool isFullWidthDigitAt(std::string_view text, std::size_t pos, int* value = nullptr);

// The offset of the first byte from pos on that is neither white space nor U+3000.
std::size_t skipSpaces(std::string_view text, std::size_t pos);

// Standard UTF-8 of cp; empty above U+10FFFF.
std::string utf8FromCodepoint(std::uint32_t cp);

}  // namespace morvent::utils
