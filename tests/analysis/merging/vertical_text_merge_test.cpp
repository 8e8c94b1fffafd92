/*
 * Checks the joining of vertical text that continues further down the same column, first as a
 * question about two objects and then as a pass over a vector. column_text() supplies columns
 * whose height is the glyph count times the size, so gaps follow directly from the tops. Single
 * punctuation marks set horizontally get special treatment: they may join from further away and
 * are turned into vertical text. The final test pins down which characters count as corner quotes.
 */
#include "analysis/merging/vertical_text_merge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/merging/merge_builders.h"
#include "analysis/merging/vertical_punctuation.h"
#include "analysis/vel_algorithm.h"

namespace morvent::utils {
namespace {

using nimbel::common::ObjectType;
using nimbel::common::PageObject;
using testing::text_object;
using testing::vertical_line;

PageObject column_text(float left, float top, float size, int count = 3, int32_t number = -1) {
  // Three 12 pt glyphs from top 46 end at 46 + 36 = 82. The number is the layout source, and -1
  // stands for none.
  return text_object({vertical_line(std::u32string(count, U'\u4e2d'), left, top, size)},
                     ObjectType::kParagraph, number);
}

TEST(VerticalTextMerge, GapColumnStyleAndSourceDecide) {
  struct Case {
    const char* name;
    PageObject lower;
    bool expected;
  };
  // The upper column holds three 12 pt glyphs from 0 to 36 at x 100; the gap limit is
  // max(14, 0.7 x 12) = 14.
  const Case cases[] = {
      {"10 pt below", column_text(100, 46, 12), true},
      {"20 pt below", column_text(100, 56, 12), false},
      {"next column, centres 30 apart", column_text(130, 46, 12), false},
      {"size 16 against 12", column_text(100, 46, 16), true},
      {"size 20 against 12", column_text(100, 46, 20), false},
      {"other layout source", column_text(100, 46, 12, 3, 3), false},
  };
  for (const Case& c : cases) {
    // The upper object has source 2. Lower objects with the default -1 can still join it, whereas
    // source 3 is a conflict.
    const PageObject upper = column_text(100, 0, 12, 3, 2);
    EXPECT_EQ(should_merge_adjacent_vertical_text_objects(upper, c.lower), c.expected) << c.name;
  }
}

TEST(VerticalTextMerge, RotatedHorizontalOrOtherFontObjectsStayApart) {
  struct Case {
    const char* name;
    void (*change)(nimbel::common::TextSpan& lower_span, nimbel::common::TextLine& lower_line);
  };
  const Case cases[] = {
      {"rotated",
       [](nimbel::common::TextSpan&, nimbel::common::TextLine& l) { l.rotation = 0.01f; }},
      {"horizontal spans",
       [](nimbel::common::TextSpan& s, nimbel::common::TextLine&) {
         s.orientation = nimbel::common::Orientation::kHorizontal;
       }},
      {"other font family", [](nimbel::common::TextSpan& s,
                               nimbel::common::TextLine&) { s.style.font_family = "Mincho"; }},
  };
  for (const Case& c : cases) {
    PageObject upper = column_text(100, 0, 12);
    PageObject lower = column_text(100, 46, 12);
    upper.get_text()->lines[0].spans[0].style.font_family = "Gothic";
    lower.get_text()->lines[0].spans[0].style.font_family = "Gothic";
    // The pair must merge before the change, so that the refusal afterwards is due to the changed
    // property and not to the 10 pt gap.
    ASSERT_TRUE(should_merge_adjacent_vertical_text_objects(upper, lower)) << c.name;
    nimbel::common::TextLine& lower_line = lower.get_text()->lines[0];
    c.change(lower_line.spans[0], lower_line);
    EXPECT_FALSE(should_merge_adjacent_vertical_text_objects(upper, lower)) << c.name;
  }
}

TEST(VerticalTextMerge, LoneCornerBracketJoinsTheColumnBelowAsVerticalText) {
  // A horizontal U+300C 25 pt above 24 pt vertical text: the limit is max(24, 1.2 x 24) = 28.8.
  std::vector<PageObject> objects;
  // The bracket ends at 24 and the column starts at 49. The ordinary limit for 24 pt text would be
  // max(14, 0.7 x 24) = 16.8 and refuse the 25 pt gap, so the join depends on the wider limit for
  // lone punctuation.
  objects.push_back(text_object({testing::text_line(U"\u300c", 100, 0, 24, 24)}));
  objects.push_back(column_text(100, 49, 24));
  ASSERT_TRUE(is_vertical_punctuation_object(*objects[0].get_text()));
  VELAlgorithm::merge_adjacent_vertical_text_objects(objects);
  ASSERT_EQ(objects.size(), 1u);
  const nimbel::common::TextObject& merged = *objects[0].get_text();
  ASSERT_EQ(merged.lines.size(), 1u);
  // Direction is stored on the line and again on each span. Both must be turned, or the bracket
  // would remain a horizontal piece inside a vertical column.
  EXPECT_FALSE(merged.lines[0].horizontal);
  EXPECT_EQ(merged.get_wtext(false), L"\u300c\u4e2d\u4e2d\u4e2d");
  for (const nimbel::common::TextSpan& span : merged.lines[0].spans) {
    EXPECT_EQ(span.orientation, nimbel::common::Orientation::kVertical);
  }
  // The bottom is the column's own: 49 + 3 x 24 = 121.
  EXPECT_EQ(objects[0].rect, (nimbel::common::Rect{100, 0, 124, 121}));
}

TEST(VerticalTextMerge, ParagraphThatAbsorbsATitleBecomesATitle) {
  std::vector<PageObject> objects;
  objects.push_back(column_text(100, 0, 12));
  objects.push_back(column_text(100, 46, 12));
  // The upper object survives the merge as the first in the list, but it must take over the type
  // of the title it absorbed.
  objects[1].type = ObjectType::kTitle;
  VELAlgorithm::merge_adjacent_vertical_text_objects(objects);
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(objects[0].type, ObjectType::kTitle);
}

TEST(VerticalTextMerge, CornerQuotePunctuation) {
  // The accepted samples include both ends of the runs U+300A to U+300F and U+FE41 to U+FE44.
  for (wchar_t c :
       {wchar_t{0x300A}, wchar_t{0x300C}, wchar_t{0x300F}, wchar_t{0xFE41}, wchar_t{0xFE44}}) {
    EXPECT_TRUE(is_corner_quote_punctuation(c)) << static_cast<int>(c);
  }
  // These are the direct neighbours of both runs, which catch a range check that is off by one,
  // and the plain ASCII quote.
  for (wchar_t c : {wchar_t{0x3009}, wchar_t{0x3010}, wchar_t{0xFE40}, wchar_t{0xFE45}, L'"'}) {
    EXPECT_FALSE(is_corner_quote_punctuation(c)) << static_cast<int>(c);
  }
}

}  // namespace
}  // namespace morvent::utils
