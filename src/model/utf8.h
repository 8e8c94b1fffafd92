#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 encoding and decoding of single code points, shared by the string helpers.
namespace morvent::utils::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;
inline constexpr char32_t kLastCodePoint = 0x10FFFF;

constexpr bool is_surrogate(char32_t cp) { return cp >= 0xD800 && cp <= 0xDFFF; }
constexpr bool is_scalar_value(char32_t cp) { return cp <= kLastCodePoint && !is_surrogate(cp); }

// Longest UTF-8 form of one code point, in bytes.
inline constexpr std::size_t kMaxSequenceLength = 4;

// Writes the UTF-8 form of `cp` at `out`, which has room for kMaxSequenceLength bytes, and
// returns its length; a surrogate or a value above U+10FFFF writes U+FFFD.
std::size_t encode(char32_t cp, char* out);

// Appends the UTF-8 form of `cp`, as encode writes it.
void append(std::string& out, char32_t cp);

// decode_next for a sequence whose lead byte is 0x80 or above.
char32_t decode_non_ascii(std::string_view text, std::size_t* pos);

// Decodes the sequence starting at `*pos` and advances past it. An invalid sequence (bad lead
// or continuation byte, truncated, overlong, surrogate, above U+10FFFF) gives U+FFFD and
// advances by one byte, so decoding resynchronises at the next byte. ASCII is decoded inline.
inline char32_t decode_next(std::string_view text, std::size_t* pos) {
  const auto lead = static_cast<unsigned char>(text[*pos]);
  if (lead < 0x80) {
    ++*pos;
    return lead;
  }
  return decode_non_ascii(text, pos);
}

// Strict check: true when `text` is UTF-8 without any invalid sequence.
bool is_valid(std::string_view text);

}  // namespace morvent::utils::utf8
