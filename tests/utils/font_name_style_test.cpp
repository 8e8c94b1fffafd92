#include "utils/font_name_style.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace morvent::utils {
namespace {

constexpr std::optional<bool> kUnstated = std::nullopt;

// What each name states; unstated weights and slants are left to the font's other facts.
TEST(FontNameStyleTest, NamesStateWeightSlantAndSmallCapitals) {
  struct Case {
    const char* name;
    std::optional<bool> bold;
    std::optional<bool> italic;
    bool small_caps;
  };
  const Case cases[] = {
      // TeX names read by their series and shape codes, subset tag or not.
      {"ABCDEF+CMR10", false, false, false},
      {"CMBX9", true, false, false},
      {"CMB10", true, false, false},
      {"CMTI10", false, true, false},
      {"CMBXTI10", true, true, false},
      {"CMSL10", false, true, false},
      {"CMMI10", false, true, false},
      {"CMSSBX10", true, false, false},
      {"CMSSI8", false, true, false},
      {"CMTT10", false, false, false},
      {"CMCSC10", false, false, true},
      {"ECXC1000", true, false, true},
      {"ECRM1095", false, false, false},
      {"SFBX1095", true, false, false},
      {"SFSL1095", false, true, false},
      {"LCMSSI8", false, true, false},
      {"lcmmib8", true, true, false},
      {"CMSY10", false, kUnstated, false},  // symbols: the slant is the font's
      {"VNBX10", true, false, false},
      {"LMTT10", false, false, false},
      // Letters and a size that read as no TeX codes say nothing.
      {"LOGO10", kUnstated, kUnstated, false},
      {"CMQZ10", kUnstated, kUnstated, false},
      // Other names by their words.
      {"AntiquaPSCyr-Bold-Slant_167", true, true, false},
      {"AntiquaPSCyr-Regular", false, false, false},
      {"URWPalladioL-Ital", kUnstated, true, false},
      {"URWPalladioL-Roma", false, false, false},
      {"Helvetica-BoldOblique", true, true, false},
      {"MinionPro-It", kUnstated, true, false},
      {"Times-Roman", false, false, false},
      {"SegoeUI-Semibold", true, kUnstated, false},
      {"Roboto-Medium", false, kUnstated, false},
      {"Foo.B", true, kUnstated, false},
      {"Arial", kUnstated, kUnstated, false},
      // Words that hold slant letters are no slant.
      {"Digital", kUnstated, kUnstated, false},
      {"DigitalSans-Book", false, kUnstated, false},
      {"ItalianGaramond", kUnstated, kUnstated, false},
      {"ITCStone", kUnstated, kUnstated, false},
      // "SC" is small capitals only as a style part; in a family it names the script.
      {"MinionPro-RegularSC", false, false, true},
      {"Foo-SC", kUnstated, kUnstated, true},
      {"FooSmallCaps", kUnstated, kUnstated, true},
      {"NotoSansSC-Regular", false, false, false},
      {"SourceHanSerifSC-Bold", true, kUnstated, false},
  };
  for (const Case& c : cases) {
    const FontNameStyle style = font_name_style(c.name);
    EXPECT_EQ(style.bold, c.bold) << c.name;
    EXPECT_EQ(style.italic, c.italic) << c.name;
    EXPECT_EQ(style.small_caps, c.small_caps) << c.name;
  }
}

}  // namespace
}  // namespace morvent::utils
