/*
 * Translates bullets between the private-use codes of symbol fonts and ordinary Unicode
 * characters, and sorts code points into classes. Font names are first reduced to a key; only when
 * that key is a known symbol font do the folding functions consult the private-use table, and a
 * code point without an entry comes back unchanged. The test against the configured bullets builds
 * on this folding.
 */
#include "analysis/lists/list_fonts.h"

#include <algorithm>
#include <array>
#include <utility>

#include "analysis/lists/marker_bytes.h"

namespace morvent::utils {
namespace {

using CodeMap = std::pair<std::uint32_t, std::uint32_t>;

constexpr std::array<CodeMap, 8> kPrivateUseBullets = {{{0xF06C, 0x25CF},
                                                        {0xF06D, 0x25CB},
                                                        {0xF06E, 0x25A0},
                                                        {0xF06F, 0x25A1},
                                                        {0xF074, 0x25C6},
                                                        {0xF075, 0x25C7},
                                                        {0xF076, 0x2756},
                                                        {0xF0D8, 0x27A7}}};

// Returns the input when no entry matches, so callers can detect a hit by comparing the result
// with the input; this needs tables in which no entry maps a code to itself.
template <std::size_t N>
std::uint32_t mapped(const std::array<CodeMap, N>& table, std::uint32_t cp) {
  for (const auto& [from, to] : table) {
    if (from == cp) return to;
  }
  return cp;
}

bool inRanges(std::uint32_t cp, std::initializer_list<CodeMap> ranges) {
  return std::any_of(ranges.begin(), ranges.end(),
                     [cp](const CodeMap& r) { return cp >= r.first && cp <= r.second; });
}

// One UTF-8 character at i wholly inside the text; 0 bytes when the byte stands alone.
std::size_t decodeAt(std::string_view text, std::size_t i, std::uint32_t& cp) {
  const auto c = static_cast<unsigned char>(text[i]);
  std::size_t length = 0;
  if (c < 0x80) {
    cp = c;
    return 1;
  }
  if (c >= 0xC0 && c <= 0xDF) length = 2;
  if (c >= 0xE0 && c <= 0xEF) length = 3;
  if (c >= 0xF0 && c <= 0xF7) length = 4;
  if (length == 0 || i + length > text.size()) return 0;
  // The shift leaves the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4.
  // The bytes EF 81 AC thus build 0xF, 0x3C1 and finally 0xF06C.
  cp = c & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    // The code point may be partly built by now, so a caller has to ignore it when the length is
    // 0.
    if ((next & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (next & 0x3F);
  }
  return length;
}

}  // namespace

std::string NormalizeFontNameForList(std::string_view name) {
  const std::size_t plus = name.find('+');
  // Everything up to the first plus sign goes, whatever its length: "ABCDEF+Wingdings 2" gives
  // "wingdings2".
  if (plus != std::string_view::npos) name.remove_prefix(plus + 1);
  std::string key;
  for (const char c : name) {
    const auto b = static_cast<unsigned char>(c);
    if (isAsciiDigitByte(b) || (b >= 'a' && b <= 'z')) key += c;
    if (b >= 'A' && b <= 'Z') key += static_cast<char>(b - 'A' + 'a');
  }
  return key;
}

// The whole key has to match, so table entries must be lower case without blanks or punctuation;
// "Wingdings-Regular" becomes "wingdingsregular" and is not found.
bool IsSymbolFontForList(std::string_view name) {
  static constexpr std::array<std::string_view, 9> kSymbolFonts = {
      "symbol",     "webdings",     "dingbats",     "wingdings",     "wingdings2",
      "wingdings3", "opensymbol",   "zapfdingbats", "segoeuisymbol"};
  const std::string key = NormalizeFontNameForList(name);
  return std::find(kSymbolFonts.begin(), kSymbolFonts.end(), key) != kSymbolFonts.end();
}

// Private-use codes have no standard meaning outside their font, so the font is checked before the
// table; in a text font 0xF06C stays 0xF06C.
std::uint32_t NormalizeListBulletCodepoint(std::uint32_t cp, std::string_view font_name) {
  return IsSymbolFontForList(font_name) ? mapped(kPrivateUseBullets, cp) : cp;
}

// Not an exact inverse of the folding: 0x25CB and 0x26AA both become 0xF06D, which folds back to
// 0x25CB. No font name is taken, so the caller decides when the encoding applies.
std::uint32_t EncodeWingdingsListBulletCodepoint(std::uint32_t cp) {
  static constexpr std::array<CodeMap, 11> kWingdings = {{{0x25A0, 0xF06E},
                                                          {0x25A1, 0xF06F},
                                                          {0x25C6, 0xF074},
                                                          {0x25C7, 0xF075},
                                                          {0x25CB, 0xF06D},
                                                          {0x26AA, 0xF06D},
                                                          {0x25CF, 0xF06C},
                                                          {0x26AB, 0xF06C},
                                                          {0x2713, 0xF0FC},
                                                          {0x2756, 0xF076},
                                                          {0x27A7, 0xF0D8}}};
  return mapped(kWingdings, cp);
}

std::string NormalizeListBulletText(std::string_view text, std::string_view font_name) {
  if (!IsSymbolFontForList(font_name)) return std::string(text);
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    std::uint32_t cp = 0;
    const std::size_t length = decodeAt(text, i, cp);
    if (length == 0) {
      // A byte that starts no complete character is copied as it is; advancing by one keeps the
      // loop moving and lets decoding resume at the next byte.
      out += text[i++];
      continue;
    }
    const std::uint32_t bullet = mapped(kPrivateUseBullets, cp);
    out += bullet != cp ? utf8FromCodepoint(bullet) : std::string(text.substr(i, length));
    i += length;
  }
  return out;
}

bool IsPrivateUseListBullet(std::uint32_t cp, std::string_view font_name) {
  return IsSymbolFontForList(font_name) && mapped(kPrivateUseBullets, cp) != cp;
}

bool IsSafeSingleLineUnorderedBullet(std::uint32_t cp, std::string_view font_name,
                                     const NumberingOptions* options) {
  static constexpr std::array<CodeMap, 7> kHalfWidth = {{{0xFFE8, 0x2502},
                                                         {0xFFE9, 0x2190},
                                                         {0xFFEA, 0x2191},
                                                         {0xFFEB, 0x2192},
                                                         {0xFFEC, 0x2193},
                                                         {0xFFED, 0x25A0},
                                                         {0xFFEE, 0x25CB}}};
  if (cp == 0) return false;
  cp = NormalizeListBulletCodepoint(cp, font_name);
  if (options == nullptr || options->bullets.empty()) return false;
  // The glyph is folded but the configured bullets are not: 0xFFED is looked up as U+25A0, so the
  // options must list that form.
  const std::string glyph = utf8FromCodepoint(mapped(kHalfWidth, cp));
  const std::string_view bullets = options->bullets;
  for (std::size_t i = 0; i < bullets.size();) {
    const std::size_t length = utf8LengthOf(static_cast<unsigned char>(bullets[i]));
    if (i + length > bullets.size()) break;
    if (bullets.substr(i, length) == glyph) return true;
    i += length;
  }
  return false;
}

// Ranges include both ends, and opening and closing marks count alike. 0x3012 and 0x3013, the
// postal mark and the geta mark, lie between two bracket ranges and stay out.
bool IsPairedDelimiterCodepoint(std::uint32_t cp) {
  return inRanges(cp, {{0x22, 0x22},     {0x27, 0x29},     {0x5B, 0x5B},     {0x5D, 0x5D},
                       {0x7B, 0x7B},     {0x7D, 0x7D},     {0xAB, 0xAB},     {0xBB, 0xBB},
                       {0x2018, 0x201F}, {0x2039, 0x203A}, {0x3008, 0x3011}, {0x3014, 0x301B},
                       {0x301D, 0x301F}, {0xFE17, 0xFE18}, {0xFE35, 0xFE44}, {0xFE47, 0xFE48},
                       {0xFE59, 0xFE5E}, {0xFF08, 0xFF09}, {0xFF3B, 0xFF3B}, {0xFF3D, 0xFF3D},
                       {0xFF5B, 0xFF5B}, {0xFF5D, 0xFF5D}, {0xFF5F, 0xFF60}, {0xFF62, 0xFF63}});
}

// Covers kana, CJK ideographs and Hangul syllables; Latin letters, digits and ideographs above
// 0xFFFF give false.
bool IsTextualScriptCodepoint(std::uint32_t cp) {
  return inRanges(cp, {{0x3040, 0x30FF},
                       {0x3400, 0x4DBF},
                       {0x4E00, 0x9FFF},
                       {0xAC00, 0xD7A3},
                       {0xF900, 0xFAFF}});
}

}  // namespace morvent::utils
