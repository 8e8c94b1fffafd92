/*
 * Checks how FontWeightNames reads the weight out of a font name, first with a table of known
 * names and then with random bytes. A name can be bold, explicitly non-bold or neither, but not
 * both.
 */
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "utils/font_weight_names.h"

namespace morvent::utils {
namespace {

TEST(FontWeightNamesTest, WeightWordsInFontNames) {
  // Both flags false means that the name states no weight: "Times-Roman" is neither, while
  // "Roboto-Light" is explicitly non-bold. When both kinds of word meet, as in "Roboto-LightBold",
  // bold wins.
  struct Case {
    const char* name;
    bool bold;
    bool explicit_non_bold;
  };
  const Case cases[] = {
      {"Arial-BoldMT", true, false},
      {"Helvetica-Black", true, false},
      {"SimHei-Demi", true, false},
      {"TimesNewRomanPS-BoldItalicMT", true, false},
      {"ABCDEF+Calibri-Bold", true, false},
      {"ARIAL-BOLDMT", true, false},
      {"HelveticaNeue-Bd", true, false},
      {"Frutiger-Hv", true, false},
      {"SegoeUI-Semibold", true, false},
      {"Roboto-ExtraBold", true, false},
      {"Arial,Bold", true, false},
      {"Times-Roman", false, false},
      {"Roboto-Light", false, true},
      {"SourceHanSans-Regular", false, true},
      {"Roboto-LightBold", true, false},
      // Weight abbreviations inside ordinary words are letters, not weights.
      {"Webdings", false, false},
      {"Abdullah-Regular", false, true},
      {"AcademicSans", false, false},
      {"ABDHVX+Georgia", false, false},
      // A weight prefix before a light weight is light.
      {"NotoSansCJKsc-DemiLight", false, true},
      {"HelveticaNeue-UltraLight", false, true},
      {"", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FontWeightNames::isBoldFont(c.name), c.bold) << c.name;
    EXPECT_EQ(FontWeightNames::isExplicitNonBoldFont(c.name), c.explicit_non_bold) << c.name;
  }
}

TEST(FontWeightNamesTest, RandomNamesKeepBoldWordsAndNeverReadBothWays) {
  // Any bytes (document font names are not checked) around a stand-alone "-Bold" word.
  std::mt19937 random(6);
  // The distribution draws int because the standard does not allow char types for it; the cast in
  // the loop narrows the value to a byte.
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> length(0, 20);
  for (int round = 0; round < 3000; ++round) {
    std::string name;
    for (int n = length(random); n > 0; --n) name.push_back(static_cast<char>(byte(random)));
    EXPECT_FALSE(FontWeightNames::isBoldFont(name) && FontWeightNames::isExplicitNonBoldFont(name));
    // A length of 0 is possible, so the bare "-Bold" is covered too.
    EXPECT_TRUE(FontWeightNames::isBoldFont(name + "-Bold")) << name;
  }
}

}  // namespace
}  // namespace morvent::utils
