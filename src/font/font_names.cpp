/*
 * Reduces font names to comparison keys and reads names out of a font's sfnt name table through
 * FreeType. get_sfnt_name walks the records, decodes each one with the wanted id and settles on an
 * English record if there is one. The project header must come first, because the FT_ names in the
 * next two includes are macros that have to be defined by then.
 */
#include "font/font_names.h"

#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H

namespace morvent::base {
namespace {

constexpr uint16_t kWindowsEnglishUs = 0x0409;
constexpr uint32_t kReplacementCharacter = 0xFFFD;

// Expects a code point up to 0x10FFFF that is no surrogate, which decode_utf16_be ensures. U+00E9
// takes the two-byte branch and gives C3 A9.
void append_utf8(uint32_t code_point, std::string& out) {
  if (code_point < 0x80) {
    out += static_cast<char>(code_point);
  } else if (code_point < 0x800) {
    out += static_cast<char>(0xC0 | (code_point >> 6));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  } else if (code_point < 0x10000) {
    out += static_cast<char>(0xE0 | (code_point >> 12));
    out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code_point >> 18));
    out += static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  }
}

// Big-endian UTF-16 to UTF-8. A surrogate pair gives one code point and a lone surrogate
// U+FFFD, so the result is always valid UTF-8; a trailing odd byte is ignored.
std::string decode_utf16_be(const FT_Byte* bytes, FT_UInt length) {
  std::string out;
  out.reserve(length);
  // Written as i + 1 < length because the length is unsigned: length - 1 would wrap round for an
  // empty record.
  for (FT_UInt i = 0; i + 1 < length; i += 2) {
    uint32_t unit = (static_cast<uint32_t>(bytes[i]) << 8) | bytes[i + 1];
    const bool high = unit >= 0xD800 && unit <= 0xDBFF;
    const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
    if (high && i + 3 < length) {
      uint32_t next = (static_cast<uint32_t>(bytes[i + 2]) << 8) | bytes[i + 3];
      if (next >= 0xDC00 && next <= 0xDFFF) {
        // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra step of two below, added
        // to the loop's own, moves past all four bytes.
        append_utf8(0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00), out);
        i += 2;
        continue;
      }
    }
    append_utf8(high || low ? kReplacementCharacter : unit, out);
  }
  return out;
}

std::string decode_name(const FT_SfntName& name) {
  if (name.platform_id == TT_PLATFORM_MACINTOSH) {
    return std::string(reinterpret_cast<const char*>(name.string), name.string_len);
  }
  if (name.platform_id == TT_PLATFORM_MICROSOFT &&
      (name.encoding_id == TT_MS_ID_UNICODE_CS || name.encoding_id == TT_MS_ID_UCS_4)) {
    return decode_utf16_be(name.string, name.string_len);
  }
  // Empty text makes get_sfnt_name pass over a record in any other encoding.
  return {};
}

// Language ids have a meaning only within their platform, so each is tested together with it.
bool is_preferred_record(const FT_SfntName& name) {
  return (name.platform_id == TT_PLATFORM_MICROSOFT && name.language_id == kWindowsEnglishUs) ||
         (name.platform_id == TT_PLATFORM_MACINTOSH && name.language_id == TT_MAC_LANGID_ENGLISH);
}

}  // namespace

std::string normalize_name(std::string_view name) {
  // The key never outgrows the name, so it is filled in place and then shortened. "Times New
  // Roman,Bold" gives "timesnewromanbold".
  std::string key(name.size(), '\0');
  std::size_t length = 0;
  for (char c : name) {
    if (c >= 'A' && c <= 'Z') {
      key[length++] = static_cast<char>(c - 'A' + 'a');
    } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || static_cast<unsigned char>(c) >= 0x80) {
      key[length++] = c;
    }
  }
  key.resize(length);
  return key;
}

// True when normalising changes nothing, which includes the empty name.
bool is_font_key(std::string_view name) { return normalize_name(name) == name; }

std::string get_sfnt_name(FT_Face face, uint16_t name_id) {
  if (!face) return {};
  std::string fallback;
  const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
  for (FT_UInt i = 0; i < count; ++i) {
    FT_SfntName name{};
    if (FT_Get_Sfnt_Name(face, i, &name) != 0 || name.name_id != name_id) continue;
    std::string text = decode_name(name);
    if (text.empty()) continue;
    if (is_preferred_record(name)) return text;
    // Keeps the first readable record in table order, in case no preferred one follows.
    if (fallback.empty()) fallback = std::move(text);
  }
  return fallback;
}

}  // namespace morvent::base
