/*
 * Converts between code points and UTF-8 bytes. Decoding reads the lead byte for the length and
 * first bits, folds in six bits per continuation byte, and checks the finished value last. Errors
 * are reported in-band as U+FFFD with a one-byte advance, which is also how the validity check
 * recognises them.
 */
#include "model/utf8.h"

namespace morvent::utils::utf8 {
namespace {

struct LeadByte {
  std::size_t length;  // 0 for an invalid lead byte
  char32_t payload;
  char32_t smallest;  // smallest value not overlong for this length
};

LeadByte read_lead(unsigned char byte) {
  if (byte < 0x80) return {1, byte, 0};
  // 0xC0 and 0xC1 pass here although they can only start overlong forms; the smallest-value check
  // in the decoder rejects them. Likewise 0xF5 to 0xF7 fall to the scalar value check.
  if (byte >= 0xC0 && byte <= 0xDF) return {2, char32_t{byte} & 0x1Fu, 0x80};
  if (byte >= 0xE0 && byte <= 0xEF) return {3, char32_t{byte} & 0x0Fu, 0x800};
  if (byte >= 0xF0 && byte <= 0xF7) return {4, char32_t{byte} & 0x07u, 0x10000};
  return {0, 0, 0};
}

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::size_t encode(char32_t cp, char* out) {
  if (!is_scalar_value(cp)) cp = kReplacement;
  if (cp < 0x80) {
    out[0] = static_cast<char>(cp);
    return 1;
  }
  if (cp < 0x800) {
    out[0] = static_cast<char>(0xC0 | (cp >> 6));
    out[1] = static_cast<char>(0x80 | (cp & 0x3F));
    return 2;
  }
  if (cp < 0x10000) {
    // U+20AC becomes E2 82 AC: the top 4 bits, then 6, then 6.
    out[0] = static_cast<char>(0xE0 | (cp >> 12));
    out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (cp & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (cp >> 18));
  out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (cp & 0x3F));
  return 4;
}

void append(std::string& out, char32_t cp) {
  char bytes[kMaxSequenceLength];
  out.append(bytes, encode(cp, bytes));
}

char32_t decode_non_ascii(std::string_view text, std::size_t* pos) {
  const LeadByte lead = read_lead(static_cast<unsigned char>(text[*pos]));
  // Subtracting from the size needs *pos to be within the text, which reading the lead byte
  // already requires.
  if (lead.length == 0 || text.size() - *pos < lead.length) {
    ++*pos;
    return kReplacement;
  }
  char32_t cp = lead.payload;
  for (std::size_t i = 1; i < lead.length; ++i) {
    const auto byte = static_cast<unsigned char>(text[*pos + i]);
    if (!is_continuation(byte)) {
      // Skipping only the lead keeps later text: E2 82 41 gives U+FFFD twice, then the letter A.
      ++*pos;
      return kReplacement;
    }
    cp = (cp << 6) | (byte & 0x3Fu);
  }
  if (cp < lead.smallest || !is_scalar_value(cp)) {
    ++*pos;
    return kReplacement;
  }
  *pos += lead.length;
  return cp;
}

bool is_valid(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t start = pos;
    // A real U+FFFD in the input is three bytes long; a replacement for an error is one.
    if (decode_next(text, &pos) == kReplacement && pos - start != 3) return false;
  }
  return true;
}

}  // namespace morvent::utils::utf8
