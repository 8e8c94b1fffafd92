/*
 * Checks how WordFamilyName turns a font key, a source font name or a whole Style into the family
 * name to write. The first group needs the catalogue of installed fonts, because an installed
 * family decides the spelling there; the last test works on PostScript names alone and uses no
 * fixture.
 */
#include "font/word_family_name.h"

#include <gtest/gtest.h>

#include <string>

#include "font/font_data_base.h"
#include "model/text_model.h"

namespace font {
namespace {

// The catalogue is process-wide, so it is loaded once before the first test of the suite and
// cleared after the last, which keeps its faces out of other suites.
class WordFamilyNameTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { nimbel::font::FontDataBase::load_font_info(); }
  static void TearDownTestSuite() { nimbel::font::FontDataBase::get_instance().clear(); }
};

// The test machine has Liberation and DejaVu installed, and neither Arial, Times New Roman nor
// any Latin Modern face.
TEST_F(WordFamilyNameTest, NamesTheInstalledStandardOrSourceFamily) {
  // Key and source go in together. "lmroman10regular" gives "LMRoman10" only with the source
  // "LMRoman10-Regular" beside it; alone it comes back unchanged, since a lower-case key doesn't
  // show where the family ends.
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
      {"embedded font not installed", "lmroman10regular", "LMRoman10-Regular", "LMRoman10"},
      {"subset PostScript name alone", "ABCDEF+MinionPro-It", "", "MinionPro"},
      {"bare key without source", "lmroman10regular", "", "lmroman10regular"},
      {"installed family with digits", "d050000l", "", "D050000L"},
      {"family name already", "Palatino Linotype", "", "Palatino Linotype"},
      {"CJK family in one word", "simsun", "SimSun", "SimSun"},
      {"native CJK name", "\u5B8B\u4F53", "", "SimSun"},
  };
  for (const Case& c : cases) EXPECT_EQ(WordFamilyName::of(c.key, c.source), c.expected) << c.name;
}

TEST_F(WordFamilyNameTest, StyleFallsBackFromFamilyToSourceToMatchedName) {
  nimbel::common::Style style;
  style.font_family = "lmroman10regular";
  style.source_font_name = "LMRoman10-Regular";
  EXPECT_EQ(WordFamilyName::of(style), "LMRoman10");
  // The same answer must now come from the source name alone, as the family is empty.
  style.font_family.clear();
  EXPECT_EQ(WordFamilyName::of(style), "LMRoman10");
  style.source_font_name.clear();
  // With family and source both empty the matched name is used, and the installed face supplies
  // the space in "DejaVu Sans".
  style.matched_font_name = "DejaVuSans";
  EXPECT_EQ(WordFamilyName::of(style), "DejaVu Sans");
}

// Names are never split where case or digits change: "Te X Gyre Pagella X" or "IP Aex Mincho"
// names no installed face, while the unsplit family does.
TEST(WordFamilyNameFromPostScriptTest, KeepsTheFamilyWholeAndDropsStyleWords) {
  // A style word is dropped only when a family remains: "Bold" stays whole, while "-Bold" has
  // nothing before its hyphen and gives an empty name. A subset prefix such as "ABCDEF+" goes too,
  // and an underscore becomes a space.
  struct Case {
    const char* name;
    std::string expected;
  };
  const Case cases[] = {
      {"LMRoman10-Regular", "LMRoman10"},
      {"ABCDEF+Calibri,Bold", "Calibri"},
      {"GaramondPremrPro-It", "GaramondPremrPro"},
      {"Open_Sans", "Open Sans"},
      {"CMR10", "CMR10"},
      {"-Bold", ""},
      {"FiraGO-Regular", "FiraGO"},
      {"LibertinusSerifRegular", "LibertinusSerif"},
      {"SourceSerifBoldItalic", "SourceSerif"},
      {"Noto_Sans_Bold", "Noto Sans"},
      {"Bold", "Bold"},
      {"LMRomanSlant10-Regular", "LMRomanSlant10"},
      {"TeXGyrePagellaX-Regular", "TeXGyrePagellaX"},
      {"ABCDEF+IPAexMincho", "IPAexMincho"},
      {"宋体", "宋体"},
  };
  for (const Case& c : cases) EXPECT_EQ(WordFamilyName::from_postscript_name(c.name), c.expected) << c.name;
}

}  // namespace
}  // namespace font
