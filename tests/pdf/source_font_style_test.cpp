#include "pdf/source_font_style.h"

#include <optional>

#include <gtest/gtest.h>

namespace morvent::base {
namespace {

constexpr int kItalicFlag = 1 << 6;
constexpr int kForceBoldFlag = 1 << 18;

// The most explicit fact decides: the name, then the embedded program, then the descriptor,
// and the stem width only when nothing else states the weight.
TEST(SourceFontStyleTest, TheMostExplicitFactDecides) {
  struct Case {
    const char* name;
    const char* font_name;
    std::optional<FaceStyle> program;  // none: not embedded
    DescriptorStyle descriptor;
    bool bold;
    bool italic;
  };
  const FaceStyle stating_bold{true, false, 1000};
  const FaceStyle stating_regular{false, false, 1000};
  const FaceStyle stating_nothing{std::nullopt, false, 1000};
  const FaceStyle slanted_program{std::nullopt, true, 1000};
  const FaceStyle large_em{std::nullopt, false, 2048};
  const DescriptorStyle heavy_stem{0, false, 150, true};
  const Case cases[] = {
      // A heavy stem, ForceBold and a bold program do not make CMR10 bold; its name is plain.
      {"CMR10 against every bold fact", "ABCDEF+CMR10", stating_bold, {kForceBoldFlag, false, 150, true}, false, false},
      {"CMBX9 over a regular program", "ABCDEF+CMBX9", stating_regular, {4, false, 69, true}, true, false},
      {"CMTI10 with an upright descriptor", "ABCDEF+CMTI10", stating_nothing, {4, false, 68, true}, false, true},
      {"CMBXTI10", "ABCDEF+CMBXTI10", stating_nothing, {4, false, 0, true}, true, true},
      {"CMSL10", "ABCDEF+CMSL10", stating_nothing, {4, false, 79, true}, false, true},
      {"symbols slant as the font does", "ABCDEF+CMSY10", stating_nothing, {4, true, 85, true}, false, true},
      {"Bold with an italic angle", "Foo-Bold", stating_nothing, {32, true, 80, true}, true, true},
      {"Digital is upright", "Digital", stating_nothing, {32, false, 80, true}, false, false},
      {"Italian is upright", "Italian", std::nullopt, {32, false, 80, false}, false, false},
      // No weight in the name: the program's own weight, then ForceBold, then the stem.
      {"program states bold", "ABCDEF+Foo", stating_bold, {4, false, 60, true}, true, false},
      {"program states regular over a heavy stem", "ABCDEF+Foo", stating_regular, heavy_stem, false, false},
      {"ForceBold", "ABCDEF+Foo", stating_nothing, {kForceBoldFlag, false, 60, true}, true, false},
      {"heavy stem", "ABCDEF+Foo", stating_nothing, heavy_stem, true, false},
      {"light stem", "ABCDEF+Foo", stating_nothing, {4, false, 69, true}, false, false},
      {"stem just below 0.11 em", "ABCDEF+Foo", stating_nothing, {4, false, 109, true}, false, false},
      // 141 units of a 2048-unit em is CMR10's stem written in the program's units.
      {"stem in the program's units", "ABCDEF+Foo", large_em, {4, false, 141, true}, false, false},
      {"no stem", "Foo", std::nullopt, {0, false, 0, false}, false, false},
      // No slant in the name: the program's, the descriptor's italic angle or its Italic flag.
      {"program slants", "ABCDEF+Foo", slanted_program, {4, false, 60, true}, false, true},
      {"Italic flag", "ABCDEF+Foo", stating_nothing, {4 | kItalicFlag, false, 60, true}, false, true},
      {"a name's upright word over the Italic flag",
       "Foo-Regular",
       std::nullopt,
       {kItalicFlag, false, 60, false},
       false,
       false},
  };
  for (const Case& c : cases) {
    const SourceFontStyle style =
        decide_source_font_style(c.font_name, c.program ? &*c.program : nullptr, c.descriptor);
    EXPECT_EQ(style.bold, c.bold) << c.name;
    EXPECT_EQ(style.italic, c.italic) << c.name;
  }
}

TEST(SourceFontStyleTest, SmallCapitalsComeFromTheName) {
  const DescriptorStyle descriptor{4, false, 69, true};
  EXPECT_TRUE(decide_source_font_style("ABCDEF+CMCSC10", nullptr, descriptor).small_caps);
  EXPECT_TRUE(decide_source_font_style("MinionPro-RegularSC", nullptr, descriptor).small_caps);
  EXPECT_FALSE(decide_source_font_style("PingFangSC-Regular", nullptr, descriptor).small_caps);
}

}  // namespace
}  // namespace morvent::base
