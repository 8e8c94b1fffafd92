/*
 * Checks, row by row, how classify_face_language turns a symbol flag, four words of Unicode range
 * bits and two words of code page bits into one language class.
 */
#include "font/font_face_language.h"

#include <gtest/gtest.h>

namespace morvent::base {
namespace {

using nimbel::common::FontLanguage;

// Gives the mask for a bit within one 32-bit word, so bit must be 0 to 31. A higher range bit
// moves to the next word: bit 49 is written cp(49 - 32), bit 17 of unicode[1].
constexpr uint32_t cp(int bit) { return 1u << bit; }

TEST(FontFaceLanguageTest, RangeBitsDecideTheClass) {
  struct Case {
    const char* name;
    bool symbol;
    std::array<uint32_t, 4> unicode;
    std::array<uint32_t, 2> code_pages;
    FontLanguage expected;
  };
  // With several CJK code pages set, kana without hangul gives Japanese and hangul without kana
  // gives Korean. If both or neither are present, the rows fit the order simplified, traditional,
  // Japanese, Korean.
  const Case cases[] = {
      {"symbol wins", true, {}, {cp(17), 0}, FontLanguage::kSymbol},
      {"japanese only", false, {}, {cp(17), 0}, FontLanguage::kJapanese},
      {"korean only", false, {}, {cp(19), 0}, FontLanguage::kKorean},
      {"traditional only", false, {}, {cp(20), 0}, FontLanguage::kTraditionalChinese},
      {"simplified only", false, {}, {cp(18), 0}, FontLanguage::kSimplifiedChinese},
      {"thai code page", false, {}, {cp(16), 0}, FontLanguage::kThai},
      {"thai unicode bit", false, {cp(24), 0, 0, 0}, {cp(0), 0}, FontLanguage::kThai},
      {"latin", false, {cp(0), 0, 0, 0}, {cp(0), 0}, FontLanguage::kLatin},
      {"johab not counted", false, {}, {cp(21) | cp(0), 0}, FontLanguage::kLatin},
      {"kana without hangul", false, {0, cp(49 - 32), 0, 0}, {cp(17) | cp(18), 0},
       FontLanguage::kJapanese},
      {"hangul without kana", false, {cp(28), 0, 0, 0}, {cp(17) | cp(19), 0},
       FontLanguage::kKorean},
      {"japanese and simplified, no kana or hangul", false, {}, {cp(17) | cp(18), 0},
       FontLanguage::kSimplifiedChinese},
      {"japanese and korean, no kana or hangul", false, {}, {cp(17) | cp(19), 0},
       FontLanguage::kJapanese},
      {"korean and traditional", false, {}, {cp(19) | cp(20), 0},
       FontLanguage::kTraditionalChinese},
      {"simplified and traditional", false, {}, {cp(18) | cp(20), 0},
       FontLanguage::kSimplifiedChinese},
      {"all four with kana and hangul", false, {cp(28), cp(49 - 32) | cp(52 - 32), 0, 0},
       {cp(17) | cp(18) | cp(19) | cp(20), 0}, FontLanguage::kSimplifiedChinese},
      {"no range data, no face to probe", false, {}, {}, FontLanguage::kLatin},
  };
  for (const Case& c : cases) {
    // The null face leaves nothing to probe, so the result rests on the flag and bits alone.
    EXPECT_EQ(classify_face_language(nullptr, c.symbol, c.unicode, c.code_pages), c.expected)
        << c.name;
  }
}

}  // namespace
}  // namespace morvent::base
