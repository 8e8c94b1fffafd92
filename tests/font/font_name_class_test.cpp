/*
 * Checks two classifiers that take a raw font name and return its structure class.
 * known_family_class() answers for known families and TeX abbreviations, and name_word_class()
 * judges by the words in a name. A name unknown to the first can still be classed by the second.
 */
#include "font/font_name_class.h"

#include <gtest/gtest.h>

namespace font {
namespace {

using substitution::kMonospaced;
using substitution::kSansSerif;
using substitution::kSerif;
using substitution::kUnclassified;
using substitution::StructureClass;

struct ClassCase {
  const char* name;
  StructureClass expected;
};

TEST(FontNameClassTest, KnownFamiliesAndTexAbbreviations) {
  // A subset tag or lower case does not hide an abbreviation, as "RVGVQI+" and "llcmss8" show.
  // Near neighbours must stay apart: SFIT is monospaced while CMTI is serif, and CMMI gets no
  // class at all.
  const ClassCase cases[] = {
      {"URWPalladioL-Roma", kSerif},
      {"RVGVQI+URWPalladioL-Ital", kSerif},
      {"CMSS10", kSansSerif},
      {"LCMSSI8", kSansSerif},
      {"llcmss8", kSansSerif},
      {"VNSS12", kSansSerif},
      {"CMTT10", kMonospaced},
      {"VNTT12", kMonospaced},
      {"SFLTT8", kMonospaced},
      {"SFIT0800", kMonospaced},  // the European fonts' typewriter italic
      {"CMTI10", kSerif},         // the text italic
      {"CMR12", kSerif},
      {"CMBX9", kSerif},
      {"SFRM1095", kSerif},
      {"VnBitstreamCharter", kSerif},
      {"TeXGyrePagellaX-Regular", kSerif},
      {"BeraSansMono-Roman", kMonospaced},
      {"TeXGyreHeros-Bold", kSansSerif},
      {"CourierNewPSMT", kMonospaced},
      {"CenturyGothic-Bold", kSansSerif},
      {"CenturySchoolbook", kSerif},
      {"SFSX1095", kSansSerif},   // sans bold extended
      {"EURM10", kUnclassified},  // Euler's math roman
      {"CMMI10", kUnclassified},  // math italic
      {"CMSY10", kUnclassified},
      {"LMRoman10-Regular", kUnclassified},  // left to its words
      {"", kUnclassified},
  };
  for (const ClassCase& c : cases) EXPECT_EQ(known_family_class(c.name), c.expected) << c.name;
}

TEST(FontNameClassTest, NameWordsMonospacedThenSansThenSerif) {
  // The order matters when a name holds several words: "DejaVu Sans Mono" has a sans word too but
  // must come out monospaced. "LMRoman10-Regular", which the family table leaves unclassified, is
  // serif here by its word "Roman".
  const ClassCase cases[] = {
      {"LMMono10-Regular", kMonospaced}, {"DejaVu Sans Mono", kMonospaced},
      {"FooTypewriter", kMonospaced},    {"Source Code", kMonospaced},
      {"Foo TT", kMonospaced},           {"LMSans10-Bold", kSansSerif},
      {"MS Gothic", kSansSerif},         {"FooGrotesk", kSansSerif},
      {"LMRoman10-Regular", kSerif},     {"ABCDEF+FooSerif-Italic", kSerif},
      {"Book Antiqua", kSerif},          {"Scotty", kUnclassified},           // "tt" inside a word is no word
      {"Xyzzy-Regular", kUnclassified},  {"TTNorms-Regular", kUnclassified},  // a foundry's capitals
  };
  for (const ClassCase& c : cases) EXPECT_EQ(name_word_class(c.name), c.expected) << c.name;
}

}  // namespace
}  // namespace font
