#include "model/code_point_classes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace utils {
namespace {

TEST(CodePointClassesTest, ClassifyCodepoint) {
  struct Case {
    unsigned int cp;
    int script;
  } cases[] = {
      {0x0000, 10}, {0x0020, 10},  {0x0030, 11},  {0x0039, 11},  {0x0041, 0},   {0x007A, 0},
      {0x007F, 10}, {0x00A0, 10},  {0x00BF, 10},  {0x00C0, 0},   {0x00D6, 0},   {0x00D7, 9},
      {0x00D8, 0},  {0x00F7, 9},   {0x00FF, 0},   {0x024F, 0},   {0x0300, 12},  {0x036F, 12},
      {0x0391, 13}, {0x05D0, 7},   {0x0627, 6},   {0x0915, 8},   {0x0DFF, 8},   {0x0E01, 5},
      {0x1100, 4},  {0x1E00, 0},   {0x2000, 10},  {0x200B, 10},  {0x200C, 12},  {0x200D, 12},
      {0x2060, 12}, {0x206F, 10},  {0x2070, 11},  {0x20AC, 10},  {0x20D0, 12},  {0x2103, 10},
      {0x2150, 11}, {0x2153, 11},  {0x2190, 9},   {0x27BF, 9},   {0x2C00, 9},   {0x2C60, 0},
      {0x2C7F, 0},  {0x2C80, 9},   {0x3000, 10},  {0x3041, 3},   {0x30FF, 3},   {0x3100, 13},
      {0x3131, 4},  {0x31F0, 3},   {0x3400, 1},   {0x4E00, 1},   {0x9FFF, 1},   {0xA960, 4},
      {0xA720, 0},  {0xAC00, 4},   {0xD7FF, 4},   {0xF900, 1},   {0xFB1D, 7},   {0xFB50, 6},
      {0xFE0F, 12}, {0xFE25, 12},  {0xFE70, 6},   {0xFEFF, 6},   {0xFF01, 10},  {0xFF10, 11},
      {0xFF21, 0},  {0xFF41, 0},   {0xFF61, 10},  {0xFF64, 10},  {0xFF65, 3},   {0xFF9F, 3},
      {0xFFA0, 10}, {0xFFEF, 10},  {0x1F600, 13}, {0x20000, 1},  {0x3134F, 1},  {0x31350, 13},
      {0xE0100, 12}, {0x110000, 13}, {0xFFFFFFFF, 13},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<int>(classify_codepoint(c.cp)), c.script) << std::hex << c.cp;
  }
}

TEST(CodePointClassesTest, WordSlotClass) {
  struct Case {
    unsigned int cp;
    int slot;
  } cases[] = {
      {0x0001, 3},  {0x0002, 3},  {0x0003, 0}, {0x0020, 3},  {0x0041, 0},  {0x00A0, 3},
      {0x00B2, 3},  {0x00B9, 3},  {0x00E9, 0}, {0x02C7, 3},  {0x02C8, 0},  {0x0300, 3},
      {0x03B1, 0},  {0x0410, 0},  {0x05D0, 2}, {0x0627, 2},  {0x0E01, 2},  {0x1100, 1},
      {0x1780, 2},  {0x1E00, 0},  {0x2013, 3}, {0x2153, 3},  {0x2E80, 1},  {0x3000, 1},
      {0x4E00, 1},  {0xAC00, 1},  {0xD7AF, 1}, {0xD7B0, 1},  {0xF900, 1},  {0xFB50, 2},
      {0xFE30, 1},  {0xFF21, 1},  {0x20000, 1}, {0x2FA1F, 1}, {0x30000, 1}, {0x1F600, 3},
  };
  // 0x0300 (class 12), 0x2013 (class 10), 0xD7B0 (class 4), 0x30000 (class 1) and 0x1F600
  // (class 13) reach the classifier fallback.
  for (const Case& c : cases) {
    EXPECT_EQ(classify_sw_script_codepoint(c.cp), c.slot) << std::hex << c.cp;
  }
}

TEST(CodePointClassesTest, MetricSampleScriptGroupsEastAsianClasses) {
  struct Case {
    unsigned int cp;
    Script script;
    bool matches;
  } cases[] = {
      {0xAC00, Script::kHan, true},       {0x3041, Script::kHangul, true},
      {0x4E00, Script::kEastAsianOther, true}, {0x0041, Script::kHan, false},
      {0x0041, Script::kSymbol, false},   {0x0041, Script::kLatin, true},
      {0x0E01, Script::kThai, true},      {0x0E01, Script::kArabic, false},
      {0x4E00, Script::kLatin, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(matches_metric_sample_script(c.cp, c.script), c.matches)
        << std::hex << c.cp << " vs " << static_cast<int>(c.script);
  }
}

TEST(CodePointClassesTest, EastAsianWidthTables) {
  struct Case {
    unsigned int cp;
    bool full;       // is_east_asia_fullwidth_codepoint
    bool half;       // is_east_asia_halfwidth_codepoint
    bool ambiguous;  // is_east_asia_ambiguous_width_codepoint
    bool word_half;  // is_word_east_asia_context_halfwidth_codepoint
    bool word_full;  // is_word_east_asia_context_fullwidth_codepoint
  } cases[] = {
      {0x0019, false, false, false, false, false},  // control
      {0x0020, false, false, false, true, false},
      {0x0041, false, false, false, true, false},
      {0x007E, false, false, false, true, false},
      {0x007F, false, false, false, false, false},
      {0x00A1, false, false, true, false, true},
      {0x00B0, false, false, true, false, true},
      {0x00E9, false, false, true, false, true},
      {0x00E7, false, false, false, false, false},  // between 00E6 and 00E8
      {0x0300, false, false, true, false, true},
      {0x0410, false, false, true, false, true},
      {0x1100, true, false, false, false, true},
      {0x1200, false, false, false, false, false},
      {0x231A, true, false, false, false, true},
      {0x23F1, false, false, false, false, false},  // between 23F0 and 23F3
      {0x2E80, true, false, false, false, true},
      {0x3000, true, false, false, false, true},
      {0x3248, true, false, true, false, true},  // in both tables
      {0x4E00, true, false, false, false, true},
      {0xE000, false, false, true, false, true},  // private use
      {0xFE00, false, false, true, false, true},
      {0xFF01, true, false, false, false, true},
      {0xFF60, true, false, false, false, true},
      {0xFF61, false, true, false, true, false},
      {0xFFDC, false, true, false, true, false},
      {0xFFDD, false, false, false, false, false},
      {0xFFE0, true, false, false, false, true},
      {0xFFE6, true, false, false, false, true},
      {0xFFE7, false, false, false, false, false},
      {0xFFE8, false, true, false, true, false},
      {0xFFEE, false, true, false, true, false},
      {0xFFFD, false, false, true, false, true},
      {0x1F100, true, false, true, false, true},
      {0x1F1AC, false, false, true, false, true},
      {0x1F1AD, false, false, false, false, false},
      {0x1F600, true, false, false, false, true},
      {0x20000, true, false, false, false, true},
      {0x2FFFE, false, false, false, false, false},
      {0x3FFFD, true, false, false, false, true},
      {0x40000, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(is_east_asia_fullwidth_codepoint(c.cp), c.full) << std::hex << c.cp;
    EXPECT_EQ(is_east_asia_halfwidth_codepoint(c.cp), c.half) << std::hex << c.cp;
    EXPECT_EQ(is_east_asia_ambiguous_width_codepoint(c.cp), c.ambiguous) << std::hex << c.cp;
    EXPECT_EQ(is_word_east_asia_context_halfwidth_codepoint(c.cp), c.word_half)
        << std::hex << c.cp;
    EXPECT_EQ(is_word_east_asia_context_fullwidth_codepoint(c.cp), c.word_full)
        << std::hex << c.cp;
  }
}

TEST(CodePointClassesTest, HangingPunctuationIsExactlyTheSixteen) {
  const unsigned int hanging[] = {0x0021, 0x002C, 0x002E, 0x003A, 0x003B, 0x003F,
                                  0x3001, 0x3002, 0xFF01, 0xFF0C, 0xFF0E, 0xFF1A,
                                  0xFF1B, 0xFF1F, 0xFF61, 0xFF64};
  int count = 0;
  for (unsigned int cp = 0; cp <= 0x10FFFF; ++cp) count += is_word_overflow_hanging_punctuation(cp);
  EXPECT_EQ(count, 16);
  for (unsigned int cp : hanging) EXPECT_TRUE(is_word_overflow_hanging_punctuation(cp)) << cp;
  for (unsigned int cp : {0x0022u, 0x3003u, 0xFF62u, 0x002Du, 0x3000u}) {
    EXPECT_FALSE(is_word_overflow_hanging_punctuation(cp)) << std::hex << cp;
  }
}

TEST(CodePointClassesTest, IndependentGlyphAndLineBreak) {
  struct Case {
    unsigned int cp;
    bool needs_glyph;
    bool line_break;
  } cases[] = {
      {0x0000, false, false},  {0x001F, false, false},  {0x0020, true, false},
      {0x007F, false, false},  {0x009F, false, false},  {0x00A0, true, false},
      {0x034F, false, false},  {0x061C, false, false},  {0x1100, true, true},
      {0x115F, false, true},   {0x1160, false, true},   {0x17B4, false, false},
      {0x180B, false, false},  {0x200B, false, false},  {0x200F, false, false},
      {0x2010, true, false},   {0x202A, false, false},  {0x202F, true, false},
      {0x2060, false, false},  {0x3000, true, true},    {0x30FF, true, true},
      {0x3100, true, false},   {0x3131, true, true},    {0x3164, false, true},
      {0x3190, true, false},   {0x33FF, true, false},   {0x3400, true, true},
      {0x4E00, true, true},    {0xAC00, true, true},    {0xD7AF, true, true},
      {0xD7B0, true, false},   {0xF900, true, true},    {0xFE0F, false, false},
      {0xFEFF, false, false},  {0xFF00, true, true},    {0xFFA0, false, true},
      {0xFFEF, true, true},    {0xFFF9, false, false},  {0xFFFC, true, false},
      {0x1BCA0, false, false}, {0x1D173, false, false}, {0x1D17B, true, false},
      {0xE0000, false, false}, {0xE007F, false, false}, {0xE0080, true, false},
      {0xE0101, false, false}, {0xE01F0, true, false},  {0x110000, true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(requires_independent_font_glyph(c.cp), c.needs_glyph) << std::hex << c.cp;
    EXPECT_EQ(is_east_asian_line_break_codepoint(c.cp), c.line_break) << std::hex << c.cp;
  }
}

TEST(CodePointClassesTest, CompatibilityDecomposition) {
  EXPECT_EQ(unicode_compatibility_decomposition(0x2103), (std::vector<std::uint32_t>{0xB0, 0x43}));
  EXPECT_EQ(unicode_compatibility_decomposition(0x2109), (std::vector<std::uint32_t>{0xB0, 0x46}));
  EXPECT_TRUE(unicode_compatibility_decomposition(0x2102).empty());
  EXPECT_TRUE(unicode_compatibility_decomposition(0x0043).empty());
}

}  // namespace
}  // namespace utils
