#include "font/word_family_name.h"

#include <gtest/gtest.h>

#include <string>

#include "font/font_data_base.h"
#include "model/text_model.h"

namespace font {
namespace {

class WordFamilyNameTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { nimbel::font::FontDataBase::load_font_info(); }
  static void TearDownTestSuite() { nimbel::font::FontDataBase::get_instance().clear(); }
};

// The test machine has Liberation and DejaVu installed, and neither Arial, Times New Roman nor
// any Latin Modern face.
TEST_F(WordFamilyNameTest, NamesTheInstalledStandardOrSourceFamily) {
  struct Case {
    const char* name;
    std::string key;
    std::string source;
    std::string expected;
  };
  const Case cases[] = {
      {"installed key with style words", "liberationsansbold", "", "Liberation Sans"},
      {"standard-14 source", "arial", "Helvetica-Bold", "Arial"},
      {"metric-compatible PostScript name alone", "TimesNewRomanPS-BoldMT", "", "Times New Roman"},
      {"embedded font not installed", "lmromanregular", "LMRoman10-Regular", "LM Roman 10"},
      {"subset PostScript name alone", "ABCDEF+MinionPro-It", "", "Minion Pro"},
      {"bare key without source", "lmromanregular", "", "lmromanregular"},
      {"family name already", "Palatino Linotype", "", "Palatino Linotype"},
      {"CJK family in one word", "simsun", "SimSun", "SimSun"},
      {"native CJK name", "\u5B8B\u4F53", "", "SimSun"},
  };
  for (const Case& c : cases) EXPECT_EQ(WordFamilyName::of(c.key, c.source), c.expected) << c.name;
}

TEST_F(WordFamilyNameTest, StyleFallsBackFromFamilyToSourceToMatchedName) {
  nimbel::common::Style style;
  style.font_family = "lmromanregular";
  style.source_font_name = "LMRoman10-Regular";
  EXPECT_EQ(WordFamilyName::of(style), "LM Roman 10");
  style.font_family.clear();
  EXPECT_EQ(WordFamilyName::of(style), "LM Roman 10");
  style.source_font_name.clear();
  style.matched_font_name = "DejaVuSans";
  EXPECT_EQ(WordFamilyName::of(style), "DejaVu Sans");
}

TEST(WordFamilyNameFromPostScriptTest, SplitsWordsWhereCaseOrDigitsChange) {
  struct Case {
    const char* name;
    std::string expected;
  };
  const Case cases[] = {
      {"LMRoman10-Regular", "LM Roman 10"},
      {"ABCDEF+Calibri,Bold", "Calibri"},
      {"GaramondPremrPro-It", "Garamond Premr Pro"},
      {"Open_Sans", "Open Sans"},
      {"CMR10", "CMR 10"},
      {"-Bold", ""},
      {"FiraGO-Regular", "FiraGO"},
      {"LibertinusSerifRegular", "Libertinus Serif"},
      {"LMRomanSlant10-Regular", "LM Roman Slant 10"},
      {"宋体", "宋体"},
  };
  for (const Case& c : cases) EXPECT_EQ(WordFamilyName::from_postscript_name(c.name), c.expected) << c.name;
}

}  // namespace
}  // namespace font
