/*
 * Assigns a font face one language from its declared code-page and Unicode range bits, and looks
 * at its actual glyphs only when those bits are all zero. The symbol flag outranks everything;
 * then the number of CJK code pages selects the path: one decides directly, several are settled by
 * kana and hangul ranges, none leaves Thai or Latin.
 */
#include "font/font_face_language.h"

#include <initializer_list>

namespace morvent::base {
namespace {

using nimbel::common::FontLanguage;

// Bits of the first code-page word.
constexpr int kThaiCodePage = 16;
constexpr int kJapaneseCodePage = 17;
constexpr int kSimplifiedChineseCodePage = 18;
constexpr int kKoreanCodePage = 19;
constexpr int kTraditionalChineseCodePage = 20;
// Unicode range bits (bit n of word n / 32).
constexpr int kThaiRange = 24;
constexpr int kHangulJamoRange = 28;
constexpr int kHiraganaRange = 49;
constexpr int kKatakanaRange = 50;
constexpr int kHangulCompatibilityJamoRange = 52;

// The index must lie in 0 to 31, since a wider shift of a 32-bit word is undefined.
bool bit(uint32_t word, int index) { return ((word >> index) & 1u) != 0; }

// Takes indexes 0 to 127. Hiragana, 49, is word 1 bit 17; Hangul Jamo, 28, is word 0 bit 28.
bool unicode_bit(const std::array<uint32_t, 4>& ranges, int index) {
  return bit(ranges[static_cast<std::size_t>(index / 32)], index % 32);
}

// One hit is enough. FreeType returns glyph index 0 for a code point the selected character map
// lacks, and a null face counts as having none, so probing it ends in Latin.
bool has_any_glyph(FT_Face face, std::initializer_list<FT_ULong> code_points) {
  if (!face) return false;
  for (FT_ULong code_point : code_points) {
    if (FT_Get_Char_Index(face, code_point) != 0) return true;
  }
  return false;
}

// The order matters: Korean and Japanese fonts commonly hold Chinese ideographs too, so the
// scripts particular to one language are tried before the shared ideographs.
FontLanguage probe_character_map(FT_Face face) {
  if (has_any_glyph(face, {0xAC00, 0xB098})) return FontLanguage::kKorean;
  if (has_any_glyph(face, {0x3042, 0x3044, 0x30A2, 0x30A4})) return FontLanguage::kJapanese;
  if (has_any_glyph(face, {0x3105, 0x3106})) return FontLanguage::kTraditionalChinese;
  if (has_any_glyph(face, {0x4E00, 0x6C34})) return FontLanguage::kSimplifiedChinese;
  if (has_any_glyph(face, {0x0E01, 0x0E02})) return FontLanguage::kThai;
  return FontLanguage::kLatin;
}

// Expects exactly one CJK bit to be set; Simplified Chinese is then what remains after the other
// three.
FontLanguage single_cjk_code_page_language(uint32_t code_pages) {
  if (bit(code_pages, kJapaneseCodePage)) return FontLanguage::kJapanese;
  if (bit(code_pages, kKoreanCodePage)) return FontLanguage::kKorean;
  if (bit(code_pages, kTraditionalChineseCodePage)) return FontLanguage::kTraditionalChinese;
  return FontLanguage::kSimplifiedChinese;
}

FontLanguage several_cjk_code_pages_language(uint32_t code_pages,
                                             const std::array<uint32_t, 4>& unicode_ranges) {
  const bool kana = unicode_bit(unicode_ranges, kHiraganaRange) ||
                    unicode_bit(unicode_ranges, kKatakanaRange);
  const bool hangul = unicode_bit(unicode_ranges, kHangulJamoRange) ||
                      unicode_bit(unicode_ranges, kHangulCompatibilityJamoRange);
  if (kana && !hangul) return FontLanguage::kJapanese;
  if (hangul && !kana) return FontLanguage::kKorean;
  // Reached when both scripts or neither are declared, so the code pages decide. Japanese with
  // Simplified Chinese gives Simplified Chinese, Japanese with Korean gives Japanese, Korean with
  // Traditional Chinese gives Traditional Chinese, and Korean with Simplified Chinese alone gives
  // Simplified Chinese.
  if (bit(code_pages, kJapaneseCodePage)) {
    return bit(code_pages, kSimplifiedChineseCodePage) ? FontLanguage::kSimplifiedChinese
                                                        : FontLanguage::kJapanese;
  }
  return bit(code_pages, kKoreanCodePage) && bit(code_pages, kTraditionalChineseCodePage)
             ? FontLanguage::kTraditionalChinese
             : FontLanguage::kSimplifiedChinese;
}

}  // namespace

FontLanguage classify_face_language(FT_Face face, bool symbol,
                                    const std::array<uint32_t, 4>& unicode_ranges,
                                    const std::array<uint32_t, 2>& codepage_ranges) {
  if (symbol) return FontLanguage::kSymbol;
  const uint32_t code_pages = codepage_ranges[0];
  int cjk_code_pages = 0;
  for (int page : {kJapaneseCodePage, kSimplifiedChineseCodePage, kKoreanCodePage,
                   kTraditionalChineseCodePage}) {
    cjk_code_pages += bit(code_pages, page) ? 1 : 0;
  }
  if (cjk_code_pages == 1) return single_cjk_code_page_language(code_pages);
  if (cjk_code_pages >= 2) return several_cjk_code_pages_language(code_pages, unicode_ranges);
  if (bit(code_pages, kThaiCodePage)) return FontLanguage::kThai;
  // Any non-zero word counts as a declaration, even the second code-page word, which is read
  // nowhere else. Such a face is Thai or Latin by its range bit alone, and its character map is
  // not consulted.
  const bool has_range_data = codepage_ranges[0] != 0 || codepage_ranges[1] != 0 ||
                              unicode_ranges[0] != 0 || unicode_ranges[1] != 0 ||
                              unicode_ranges[2] != 0 || unicode_ranges[3] != 0;
  if (has_range_data) {
    return unicode_bit(unicode_ranges, kThaiRange) ? FontLanguage::kThai : FontLanguage::kLatin;
  }
  return probe_character_map(face);
}

}  // namespace morvent::base
