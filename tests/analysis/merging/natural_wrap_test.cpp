#include "analysis/merging/natural_wrap.h"

#include <gtest/gtest.h>

#include "analysis/merging/merge_builders.h"

namespace morvent::utils {
namespace {

using testing::text_line;

TEST(NaturalWrap, FirstWrapUnitAdvance) {
  struct Case {
    const char* name;
    nimbel::common::TextLine line;
    float expected;
  };
  const Case cases[] = {
      // Pens at 10, 15, (space 20), 25: the second word starts 15 after the first letter.
      {"two Latin words", text_line(U"ab cd", 10, 0, 10, 5), 15.0f},
      {"leading blanks skipped", text_line(U"  ab cd", 0, 0, 10, 5), 15.0f},
      // Ideographs wrap anywhere: the second pen is 12 after the first.
      {"ideographs", text_line(U"\u4e2d\u6587", 10, 0, 12, 12), 12.0f},
      // One word: its glyphs end at 25, the first pen is at 10.
      {"one word", text_line(U"abc", 10, 0, 10, 5), 15.0f},
      {"blank line", text_line(U"  ", 0, 0, 10, 5), 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(first_source_wrap_unit_advance(c.line), c.expected) << c.name;
  }
}

TEST(NaturalWrap, UnitThatFitsAfterTheLineEndIsNoWrap) {
  // The upper line runs from its first pen at 0 to 80 in a container 100 wide.
  const nimbel::common::TextLine above = text_line(U"abcdefghijklmnop", 0, 0, 10, 5);
  struct Case {
    const char* name;
    nimbel::common::TextLine below;
    float container_right;
    bool expected;
  };
  const Case cases[] = {
      // 25 + 80 > 100: the first word could not have stayed on the line above.
      {"long first word", text_line(U"abcd ef", 0, 14, 10, 5), 100, true},
      // 15 + 80 <= 100: it would have fitted, so the break was a paragraph end.
      {"short first word", text_line(U"ab cd", 0, 14, 10, 5), 100, false},
      {"invalid container", text_line(U"abcd ef", 0, 14, 10, 5), -5, false},
      {"blank line below", text_line(U"   ", 0, 14, 10, 5), 100, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NaturalWrap::source_boundary_requires_natural_wrap(above, c.below,
                                                                 {0, 0, c.container_right, 200}),
              c.expected)
        << c.name;
  }
}

TEST(NaturalWrap, IdeographBoundaryCountsTheDisplacedLastGlyph) {
  // Eight 10 pt ideographs end at 80; the next unit advances 10 and the last glyph is 10 wide:
  // 10 + 80 + 10 needs more than 100 of room, which 99 does not give.
  const nimbel::common::TextLine above = text_line(std::u32string(8, U'\u4e2d'), 0, 0, 10, 10);
  const nimbel::common::TextLine below = text_line(U"\u4e2d\u6587", 0, 14, 10, 10);
  EXPECT_FALSE(NaturalWrap::source_boundary_requires_natural_wrap(above, below, {0, 0, 100, 50}));
  EXPECT_TRUE(NaturalWrap::source_boundary_requires_natural_wrap(above, below, {0, 0, 99, 50}));
}

TEST(NaturalWrap, SpaceDelimitedCharacters) {
  for (wchar_t c : {L'A', L'z', wchar_t{0x00C0}, wchar_t{0x017F}, wchar_t{0x0180}, wchar_t{0x03B1}, wchar_t{0x0436}}) {
    EXPECT_TRUE(NaturalWrap::is_space_delimited_character(c)) << static_cast<int>(c);
  }
  for (wchar_t c : {L'0', L'@', wchar_t{0x00BF}, wchar_t{0x00D7}, wchar_t{0x0E01}, wchar_t{0x4E2D}}) {
    EXPECT_FALSE(NaturalWrap::is_space_delimited_character(c)) << static_cast<int>(c);
  }
}

}  // namespace
}  // namespace morvent::utils
