#include "utils/tex_font_names.h"

#include <optional>

#include <gtest/gtest.h>

namespace morvent::utils {
namespace {

using enum TexFontDesign;

// The design a name's codes give together; its style is covered with the other font names.
TEST(TexFontNamesTest, CodesGiveTheDesign) {
  struct Case {
    const char* name;
    TexFontDesign design;
  };
  const Case cases[] = {
      {"CMBXTI10", kRoman},      {"ECRB1000", kRoman},       // every code roman
      {"CMSSBX10", kSansSerif},  {"SFSX1095", kSansSerif},   // sans serif over a weight
      {"CMSLTT10", kTypewriter}, {"ECTC1000", kTypewriter},  // typewriter over a slant, caps
      {"SFIT1000", kTypewriter}, {"ECST1000", kTypewriter},  // European typewriter italic, slanted
      {"CMMIB10", kSymbol},      {"CMSY10", kSymbol},        // math italic, symbols
      {"EURM10", kSymbol},                                   // an Euler font is mathematical
      {"CMIT10", kUnknown},                                  // Computer Modern has no "it" typewriter
      {"CMVTT10", kUnknown},                                 // a proportional typewriter
      {"LECLQ8", kUnknown},                                  // light quotation tells no design
  };
  for (const Case& c : cases) {
    const std::optional<TexFontName> read = read_tex_font_name(c.name);
    ASSERT_TRUE(read.has_value()) << c.name;
    EXPECT_EQ(read->design, c.design) << c.name;
  }
}

TEST(TexFontNamesTest, OnlyPrefixCodesAndSizeReadAsTex) {
  for (const char* name : {"CMR10-Bold", "CMSS", "CMSS10x", "CM10", "LMRoman10", "Lato10", "XYR10", ""}) {
    EXPECT_FALSE(read_tex_font_name(name).has_value()) << name;
  }
}

}  // namespace
}  // namespace morvent::utils
