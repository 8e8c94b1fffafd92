/*
 * Runs the two ways text objects on one row are joined: the inline merge for close neighbours and
 * the aligned merge for a value far to the right of its label inside a column. Each is tried on
 * two levels, as a yes or no question about two objects and as a VELAlgorithm pass that edits the
 * object vector in place. Both build their input with word(), whose fixed 5 pt glyphs let the gap
 * be read off the left edges, and the list cases use one_item_list(). The pairwise cases explain
 * which gaps, rules, fonts and sources allow a join, while the pass cases check what the surviving
 * object looks like: its place, text, rectangle, spans and line breaks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/merging/aligned_row_merge.h"
#include "analysis/merging/inline_row_merge.h"
#include "analysis/merging/merge_builders.h"
#include "analysis/vel_algorithm.h"
#include "pdf/paths/path_builders.h"

namespace morvent::utils::same_row_merge {
namespace {

using nimbel::common::PageObject;
using nimbel::common::TextLine;
using testing::text_line;
using testing::text_object;

// One line of 10 pt text with 5 pt glyphs on the row 100..110.
PageObject word(const std::u32string& text, float left) {
  // The right edge is left + 5 x length, so "hello" at 0 ends at 25 and "world" at 27 ends at 52.
  // The expected gaps and rectangles below depend on this; a change of size or advance here shifts
  // them all.
  return text_object({text_line(text, left, 100, 10, 5)});
}

TEST(InlineRowMerge, GapAgainstTheFontSize) {
  struct Case {
    const char* name;
    float right_left;
    // When set, both lines get the same source pair, which lifts the one font size limit on the
    // gap.
    bool same_fragment;
    bool expected;
  };
  // "hello" ends at 25 at 10 pt: gaps up to one font size join, wider ones only inside one
  // source fragment, and an overlap of more than a quarter font size never.
  const Case cases[] = {
      {"2 pt apart", 27, false, true},
      {"12 pt apart", 37, false, false},
      {"12 pt apart in one source fragment", 37, true, true},
      {"3 pt overlap", 22, false, false},
      {"2 pt overlap", 23, false, true},
  };
  for (const Case& c : cases) {
    PageObject left = word(U"hello", 0);
    PageObject right = word(U"world", c.right_left);
    if (c.same_fragment) {
      // Equal source values on both sides are what separates the two 12 pt cases: the geometry is
      // the same (37 - 25 = 12, over the 10 pt limit), and just the pair with a common source
      // joins.
      testing::set_source(left.get_text()->lines[0], 4, 7);
      testing::set_source(right.get_text()->lines[0], 4, 7);
    }
    EXPECT_EQ(should_merge_adjacent_horizontal_inline_text_objects(left, right, nullptr, nullptr),
              c.expected)
        << c.name;
  }
}

TEST(InlineRowMerge, TrailingSpacesBelongToTheLeftText) {
  // "ab" ends at 10 and its two spaces at 20: "cd" at 29 is 9 from the spaces' edge.
  const PageObject left = word(U"ab  ", 0);
  const PageObject right = word(U"cd", 29);
  // Starts at a value the merge cannot report here, so a gap that was not written would show.
  // Measured from the end of "ab" the gap would be 29 - 10 = 19 and too wide to join; from the
  // spaces' edge it is 29 - 20 = 9.
  float gap = -1;
  EXPECT_TRUE(should_merge_adjacent_horizontal_inline_text_objects(left, right, &gap, nullptr));
  EXPECT_FLOAT_EQ(gap, 9.0f);
}

TEST(InlineRowMerge, PassJoinsOneRowIntoOneLine) {
  std::vector<PageObject> objects;
  // The right word is put in first, so the pass has to find left and right from the positions and
  // not from the order in the vector.
  objects.push_back(word(U"world", 27));
  objects.push_back(word(U"hello", 0));
  objects.push_back(text_object({text_line(U"below", 0, 130, 10, 5)}));
  VELAlgorithm::merge_adjacent_horizontal_inline_text_objects(objects, nullptr);
  // The left object ("hello", second in the list) is kept and keeps its place.
  ASSERT_EQ(objects.size(), 2u);
  // The two words must end up in one TextLine, not as two lines that happen to share a row. No
  // space is added for the 2 pt gap, and the right edge is 27 + 25 = 52.
  ASSERT_EQ(objects[0].get_text()->lines.size(), 1u);
  EXPECT_EQ(objects[0].get_text()->get_wtext(false), L"helloworld");
  EXPECT_EQ(objects[0].rect, (nimbel::common::Rect{0, 100, 52, 110}));
  EXPECT_EQ(objects[1].get_text()->get_wtext(false), L"below");
}

// A one-item list "- <item>" whose item line is `item` at 0..; the block keeps the same line.
PageObject one_item_list(const std::u32string& item) {
  // The object's rectangle is worked out from the same 5 pt advance as the text line, so "hello"
  // gives a right edge of 25. The list keeps its own copy of this rectangle, and a merge has to
  // widen both.
  PageObject object(nimbel::common::ObjectType::kOrderedList, {0, 100, 5.0f * item.size(), 110}, 1.0f, -1);
  nimbel::common::ListObject& list = *object.get_list();
  list.rect = object.rect;
  nimbel::common::TextObject body;
  body.lines.push_back(text_line(item, 0, 100, 10, 5));
  body.rect = body.lines.front().rect;
  // The item's text is stored twice, as an item object and as the body, so a merge that extends
  // one must extend the other too.
  list.item_objects.push_back(body);
  list.body = body;
  // The marker, item and marker position vectors run parallel to item_objects: one entry each for
  // the single item.
  list.marker_objects.emplace_back();
  list.items.emplace_back();
  list.marker_positions.push_back(0.0f);
  return object;
}

TEST(InlineRowMerge, OneLineListItemTakesTheRestOfItsRow) {
  std::vector<PageObject> objects;
  objects.push_back(one_item_list(U"hello"));
  objects.push_back(word(U"world", 27));
  // "again" starts 29 pt after the list's end at 25 and is within reach only by way of "world",
  // which ends at 52. A single call of the pass must therefore follow the chain 25, 52, 79.
  objects.push_back(word(U"again", 54));
  VELAlgorithm::merge_adjacent_horizontal_inline_text_objects(objects, nullptr);
  ASSERT_EQ(objects.size(), 1u);
  const nimbel::common::ListObject& list = *objects[0].get_list();
  ASSERT_EQ(list.item_objects.back().lines.size(), 1u);
  // Both copies of the text are checked, then both rectangles, because the list would be
  // inconsistent if the pass updated just one of them.
  EXPECT_EQ(list.item_objects.back().get_wtext(false), L"helloworldagain");
  EXPECT_EQ(list.body.get_wtext(false), L"helloworldagain");
  EXPECT_EQ(objects[0].rect.right, 79.0f);
  EXPECT_EQ(list.rect.right, 79.0f);
}

TEST(InlineRowMerge, ListItemKeepsAwayWhatItsRowCannotJoin) {
  struct Case {
    const char* name;
    std::u32string item;
    float right_left;
    bool with_image;
  };
  // A contents leader keeps its page label to the right edge; a far text is another column; a
  // continuation with inline images would break the list's image numbering.
  const Case cases[] = {
      {"leader", U"Intro . . .", 57, false},
      {"12 pt apart", U"hello", 37, false},
      {"inline image", U"hello", 27, true},
  };
  for (const Case& c : cases) {
    const PageObject list = one_item_list(c.item);
    PageObject right = word(U"12", c.right_left);
    if (c.with_image) right.get_text()->images.emplace_back();
    EXPECT_FALSE(should_merge_adjacent_horizontal_inline_text_objects(list, right, nullptr, nullptr)) << c.name;
  }
}

TEST(SameRowMerge, VerticalRuleOrOcrKeepsObjectsApart) {
  // The rule stands at x 26, inside the gap from 25 to 27, and runs from 90 to 120, past the row
  // on both sides.
  const std::vector<nimbel::common::PathObject> rule = {test::rule(26, 90, 26, 120, 0.5f)};
  const PageObject left = word(U"hello", 0);
  const PageObject near = word(U"world", 27);
  const PageObject far = word(U"value", 60);
  const nimbel::common::Rect column{0, 0, 200, 800};
  const std::vector<nimbel::common::PathObject> far_rule = {test::rule(40, 90, 40, 120, 0.5f)};
  EXPECT_FALSE(should_merge_adjacent_horizontal_inline_text_objects(left, near, nullptr, &rule));
  // The same pair is first accepted without rules, so the refusal on the next line can only come
  // from far_rule, which stands at x 40 in the gap from 25 to 60.
  EXPECT_TRUE(find_aligned_horizontal_column_host_line(left, far, column, nullptr, nullptr));
  EXPECT_FALSE(find_aligned_horizontal_column_host_line(left, far, column, nullptr, &far_rule));
  PageObject ocr = near;
  // One recognised span on the right side is enough to keep the pair apart; the left object stays
  // native.
  ocr.get_text()->lines[0].spans[0].is_ocr = true;
  EXPECT_FALSE(should_merge_adjacent_horizontal_inline_text_objects(left, ocr, nullptr, nullptr));
  PageObject ocr_far = far;
  ocr_far.get_text()->lines[0].spans[0].is_ocr = true;
  EXPECT_FALSE(find_aligned_horizontal_column_host_line(left, ocr_far, column, nullptr, nullptr));
}

TEST(AlignedRowMerge, ValueBehindAWideGapJoinsItsLabelBehindATab) {
  const nimbel::common::Rect column{0, 0, 200, 800};
  struct Case {
    const char* name;
    float value_left;
    nimbel::common::Rect column;
    bool expected;
  };
  // "label" ends at 25 at 10 pt: the gap must exceed the font size.
  const Case cases[] = {
      {"30 pt gap", 55, column, true},
      {"8 pt gap", 33, column, false},
      {"value centre outside the column", 55, {0, 0, 60, 800}, false},
  };
  for (const Case& c : cases) {
    std::vector<PageObject> objects;
    objects.push_back(word(U"label", 0));
    objects.push_back(word(U"value", c.value_left));
    VELAlgorithm::merge_aligned_horizontal_text_rows_in_column(objects, c.column, nullptr);
    ASSERT_EQ(objects.size(), c.expected ? 1u : 2u) << c.name;
    // Objects that stayed apart have no second span to look at.
    if (!c.expected) continue;
    const TextLine& line = objects[0].get_text()->lines[0];
    ASSERT_EQ(line.spans.size(), 2u) << c.name;
    // The value stays a span of its own, marked as a split piece, and the tab is counted on the
    // value, not on the label before it.
    EXPECT_TRUE(line.spans[1].is_split_piece) << c.name;
    EXPECT_EQ(line.spans[1].tab_count, 1) << c.name;
    EXPECT_EQ(line.spans[0].tab_count, 0) << c.name;
  }
}

TEST(AlignedRowMerge, FontFamiliesMayDifferOnlyWhenAsked) {
  const nimbel::common::Rect column{0, 0, 200, 800};
  struct Case {
    const char* name;
    const char* value_family;
    float value_size;
    // kAnyFamily lifts the family condition only. The last case shows that a value of 20 pt beside
    // a 10 pt label is still refused.
    AlignedRowFonts fonts;
    bool expected;
  };
  // "label" in Serif 10 pt ends at 25; the value starts 30 pt further on.
  const Case cases[] = {
      {"same family", "Serif", 10, AlignedRowFonts::kSameFamily, true},
      {"typewriter value, same family asked", "Mono", 10, AlignedRowFonts::kSameFamily, false},
      {"typewriter value, any family", "Mono", 10, AlignedRowFonts::kAnyFamily, true},
      {"value twice the size, any family", "Mono", 20, AlignedRowFonts::kAnyFamily, false},
  };
  for (const Case& c : cases) {
    std::vector<PageObject> objects;
    objects.push_back(word(U"label", 0));
    // The advance stays 5 pt whatever the font size, so the gap is 30 pt in every case and the
    // outcome depends on the font alone.
    objects.push_back(text_object({text_line(U"value", 55, 100, c.value_size, 5)}));
    objects[0].get_text()->lines[0].spans[0].style.font_family = "Serif";
    objects[1].get_text()->lines[0].spans[0].style.font_family = c.value_family;
    VELAlgorithm::merge_aligned_horizontal_text_rows_in_column(objects, column, nullptr, c.fonts);
    EXPECT_EQ(objects.size(), c.expected ? 1u : 2u) << c.name;
  }
}

TEST(AlignedRowMerge, HostLinesUpToTheJoinedLineEndWithBreaks) {
  const nimbel::common::Rect column{0, 0, 200, 800};
  struct Case {
    const char* name;
    float row_top;
    std::vector<int> breaks;
  };
  // Host lines at 100, 114 and 128; the value joins the line on its row.
  const Case cases[] = {
      {"middle line", 114, {1, 1, 0}},
      {"last line", 128, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    std::vector<PageObject> objects;
    objects.push_back(
        text_object({text_line(U"name", 0, 100, 10, 5), text_line(U"date", 0, 114, 10, 5),
                     text_line(U"place", 0, 128, 10, 5)}));
    objects.push_back(text_object({text_line(U"value", 60, c.row_top, 10, 5)}));
    VELAlgorithm::merge_aligned_horizontal_text_rows_in_column(objects, column, nullptr);
    ASSERT_EQ(objects.size(), 1u) << c.name;
    const std::vector<TextLine>& lines = objects[0].get_text()->lines;
    // The value must go into an existing line instead of adding a fourth; this also keeps the
    // index into breaks within its three entries.
    ASSERT_EQ(lines.size(), 3u) << c.name;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].line_end_flag, c.breaks[i]) << c.name << " line " << i;
    }
  }
}

}  // namespace
}  // namespace morvent::utils::same_row_merge
