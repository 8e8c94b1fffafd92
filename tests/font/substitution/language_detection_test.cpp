/*
 * Checks which language a weighted set of code points is taken to be in, and how a face's code
 * pages then split Chinese into simplified and traditional. Weights are summed per script, and the
 * heaviest script wins, with special rules for kana beside Han and for ties. A last check covers
 * the reduction of a font name to its key.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "font/font_adjuster.h"

namespace font {
namespace {

using nimbel::common::CodePointValues;
using nimbel::common::FontInfo;
using nimbel::common::FontLanguage;

constexpr uint32_t kHan = 0x4E2D;
constexpr uint32_t kHan2 = 0x6587;
constexpr uint32_t kKana = 0x3042;
constexpr uint32_t kHangul = 0xD55C;
constexpr uint32_t kThai = 0x0E01;

TEST(LanguageDetectionTest, HeaviestScriptBucketWins) {
  struct Case {
    const char* name;
    CodePointValues weights;
    FontLanguage expected;
  };
  // Kana marks Han text as Japanese unless it is scarce: 10 to 2 is still Chinese, while 9 to 2 is
  // already Japanese. Two Han characters of weight 1 tie with a Latin 2 and win. In the last case
  // the weights 0 and NaN count 1 each, so Thai has 2 against Latin's 1; were they dropped, Latin
  // would win.
  const Case cases[] = {
      {"no code points", {}, FontLanguage::kLatin},
      {"digits and punctuation only", {{'1', 4}, {',', 2}}, FontLanguage::kLatin},
      {"equal Han and kana", {{kHan, 3}, {kKana, 3}}, FontLanguage::kJapanese},
      {"Han 10 with kana 2", {{kHan, 10}, {kKana, 2}}, FontLanguage::kSimplifiedChinese},
      {"Han 9 with kana 2", {{kHan, 9}, {kKana, 2}}, FontLanguage::kJapanese},
      {"symbols of Latin-1 do not count", {{0xD7, 20}, {kHan, 1}}, FontLanguage::kSimplifiedChinese},
      {"Latin against Han, ties to Chinese", {{'a', 2}, {kHan, 1}, {kHan2, 1}}, FontLanguage::kSimplifiedChinese},
      {"Hangul", {{'a', 1}, {kHangul, 2}}, FontLanguage::kKorean},
      {"Thai", {{kThai, 1}}, FontLanguage::kThai},
      {"a weight that is not positive counts 1", {{'a', 1}, {kThai, 0}, {0x0E02, NAN}}, FontLanguage::kThai},
  };
  const FontAdjuster adjuster;
  for (const Case& c : cases) EXPECT_EQ(adjuster.detect_language(c.weights), c.expected) << c.name;
}

TEST(LanguageDetectionTest, ChineseOverABig5FaceIsTraditional) {
  struct Case {
    const char* name;
    bool keyed;
    uint32_t own_code_pages;
    uint32_t source_code_pages;
    FontLanguage expected;
  };
  constexpr uint32_t kBig5 = 0x100000;
  constexpr uint32_t kGb = 0x40000;
  // GB wins when both code pages are claimed, so traditional needs Big5 without GB.
  const Case cases[] = {
      {"Big5 only", false, kBig5, 0, FontLanguage::kTraditionalChinese},
      {"Big5 and GB", false, kBig5 | kGb, 0, FontLanguage::kSimplifiedChinese},
      {"a PDF font reads its descriptor", true, kGb, kBig5, FontLanguage::kTraditionalChinese},
  };
  const FontAdjuster adjuster;
  for (const Case& c : cases) {
    FontInfo face;
    // With an identity set, the source code pages are read in place of the face's own. The third
    // case puts GB in one and Big5 in the other to tell them apart.
    if (c.keyed) face.source_font_identity = "pdf-font-object:3|name:MingLiU";
    face.codepage_ranges[0] = c.own_code_pages;
    face.source_codepage_ranges[0] = c.source_code_pages;
    EXPECT_EQ(adjuster.detect_language({{kHan, 1}}, face), c.expected) << c.name;
  }
  FontInfo big5;
  big5.codepage_ranges[0] = kBig5;
  EXPECT_EQ(adjuster.detect_language({{kKana, 1}}, big5), FontLanguage::kJapanese) << "only Chinese is refined";
}

TEST(LanguageDetectionTest, NamesResolveToTheirKey) {
  // The six-letter subset prefix and the hyphen are dropped and the rest is lowercased.
  EXPECT_EQ(FontAdjuster().resolve_font_name("ABCDEF+NimbusRomNo9L-Regu"), "nimbusromno9lregu");
}

}  // namespace
}  // namespace font
