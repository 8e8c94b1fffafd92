/*
 * Exercises the path from marker text to a stripped list line: the leading number is read, the
 * shape of a bare marker or of the marker at the head of a line is named, and that shape then
 * tells remove_list_feature_str which terminator to cut through. The removal edits the line in
 * place and returns the x where the body begins, or 0 when it cuts nothing.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "analysis/lists/list_marker_shapes.h"
#include "list_lines.h"

namespace morvent::core {
namespace {

using nimbel::common::TextLine;
using testing::list_line;
using testing::list_span;
using testing::text_line;

TEST(ListMarkerShapesTest, LeadingNumber) {
  struct Case {
    const char* text;
    std::int32_t value;
  };
  // Digits count only at the very start, so "Scope 1" gives 0, and a number too large for 32 bits
  // stops at the maximum 2147483647 instead of wrapping.
  const Case cases[] = {{"12. Scope", 12}, {"007", 7}, {"Scope 1", 0}, {"", 0}, {"99999999999 x", 2147483647}};
  for (const auto& c : cases) EXPECT_EQ(get_order_index(c.text), c.value) << c.text;
}

TEST(ListMarkerShapesTest, ShapeOfAMarkerText) {
  struct Case {
    const char* text;
    MarkerShape shape;
  };
  // A lone "v." could be a letter or a numeral and counts as roman, while "a." and "b)" can only
  // be letters. "AB." and "1.2" have no shape.
  const Case cases[] = {
      {"1.", MarkerShape::kDecimalPeriod},     {"12)", MarkerShape::kDecimalParen},
      {"三、", MarkerShape::kCjkNumeralComma}, {"B.", MarkerShape::kUpperLetterPeriod},
      {"(二)", MarkerShape::kCjkNumeralParens}, {"b)", MarkerShape::kLowerLetterParen},
      {"iv.", MarkerShape::kLowerRomanPeriod}, {"v.", MarkerShape::kLowerRomanPeriod},
      {"a.", MarkerShape::kLowerLetterPeriod}, {"(3)", MarkerShape::kDecimalParens},
      {"1.2", MarkerShape::kNone},             {"AB.", MarkerShape::kNone},
      {"（3）", MarkerShape::kNone},  // bytes of the full-width parentheses match no bracket
  };
  for (const auto& c : cases) EXPECT_EQ(list_style_match(std::string(c.text)), c.shape) << c.text;

  struct WideCase {
    const wchar_t* text;
    MarkerShape shape;
  };
  // The wide overload compares whole characters, so here the full-width parentheses do match.
  const WideCase wide[] = {{L"（二）", MarkerShape::kCjkNumeralParens},
                           {L"（3）", MarkerShape::kDecimalParens},
                           {L"iv.", MarkerShape::kLowerRomanPeriod},
                           {L"x", MarkerShape::kNone}};
  for (const auto& c : wide) EXPECT_EQ(list_style_match(std::wstring(c.text)), c.shape) << static_cast<int>(c.shape);
}

TEST(ListMarkerShapesTest, ShapeOfALinesMarker) {
  struct Case {
    const char* text;
    MarkerShape shape;
  };
  const Case cases[] = {
      {"1. Text", MarkerShape::kDecimalPeriod},
      {"Section 1.", MarkerShape::kNone},  // full stop at byte 9
      {"（1）Text", MarkerShape::kDecimalParens},  // through the full-width parenthesis
      {"b) Text", MarkerShape::kLowerLetterParen},
      {"二、Text", MarkerShape::kCjkNumeralComma},
      {"Text (1)", MarkerShape::kNone},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(get_list_feature_str_style(text_line(c.text, 72, 100), 0.0f), c.shape) << c.text;
  }
}

TEST(ListMarkerShapesTest, RemovesTheMarkerThroughItsTerminator) {
  // Glyphs 5 pt wide from x 72: the full stop of "a1." spans 82 to 87.
  TextLine line = text_line("a1. Text", 72, 100);
  // The blank after the full stop goes too, which leaves 4 characters, and char_count must follow
  // the glyphs.
  EXPECT_FLOAT_EQ(remove_list_feature_str(MarkerShape::kDecimalPeriod, line), 87.0f);
  ASSERT_EQ(line.spans.size(), 1u);
  EXPECT_EQ(line.get_text(), "Text");
  EXPECT_EQ(line.spans[0].char_count, 4);

  // A marker spread over spans: the span emptied before the terminator leaves the line.
  TextLine split = list_line({list_span("(2", 72, 100), list_span("） Body", 82, 100)});
  // The terminator is the full-width parenthesis in the second span, 82 to 87, and it still ends a
  // kDecimalParens marker.
  EXPECT_FLOAT_EQ(remove_list_feature_str(MarkerShape::kDecimalParens, split), 87.0f);
  ASSERT_EQ(split.spans.size(), 1u);
  EXPECT_EQ(split.get_text(), "Body");
}

TEST(ListMarkerShapesTest, AWideTerminatorGlyphGivesTheSizeEstimate) {
  // "1" then a full stop 50 pt wide in a 10 pt span starting at 72.4: estimate
  // trunc(trunc(0 + 10) + 10) = 20, and 20 + 10 < 50, so the body starts at trunc(72.4) + 20.
  TextLine line = text_line("1.x", 72.4f, 100);
  // Only this box grows, to a right edge of 127.4; the "x" after it stays where it was.
  line.spans[0].chars[1].box.right = line.spans[0].chars[1].box.left + 50.0f;
  EXPECT_FLOAT_EQ(remove_list_feature_str(MarkerShape::kDecimalPeriod, line), 92.0f);
  EXPECT_EQ(line.get_text(), "x");
}

TEST(ListMarkerShapesTest, NothingToRemoveLeavesTheLine) {
  struct Case {
    const char* name;
    MarkerShape shape;
  };
  const Case cases[] = {{"no ideographic comma", MarkerShape::kCjkNumeralComma},
                        {"a shape without terminator", MarkerShape::kNone}};
  // Each case gets a fresh line, because a removal would change it for the next one.
  for (const auto& c : cases) {
    TextLine line = text_line("1. Text", 72, 100);
    EXPECT_EQ(remove_list_feature_str(c.shape, line), 0.0f) << c.name;
    EXPECT_EQ(line.get_text(), "1. Text") << c.name;
  }
}

}  // namespace
}  // namespace morvent::core
